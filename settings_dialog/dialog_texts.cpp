// Compiled with the Shift-JIS execution character set: the message reaches the platform
// as the bytes of code page 932.
#include "settings_dialog/settings_dialog.h"

namespace quorvel {

const char kSaveFailedText[] = "設定を保存できませんでした。Quorvel.ini に書き込めるか確かめてください。";

const char kPathTooLongText[] =
    "ファイルの場所が長すぎるため選べませんでした。もっと短い場所にあるファイルを選んでください。";

const char kUnusableFileText[] =
    "ファイルの名前に使えない文字があるため選べませんでした。名前を変えるか、ほかのファイルを選んでください"
    "。";

}  // namespace quorvel
