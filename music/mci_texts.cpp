#include "music/mci_texts.h"

namespace quorvel {

const char kMciNoCommandText[] = "コマンド文字列が指定されていません";
const char kMciNoErrorText[] = "Error (文字列が取れません)";

}  // namespace quorvel
