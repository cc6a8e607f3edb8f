// The two fixed texts of the MCI command layer, as Shift-JIS bytes (mci_texts.cpp is
// compiled with the Shift-JIS execution character set).
#pragma once

namespace quorvel {

// The reply to an empty command: "コマンド文字列が指定されていません".
extern const char kMciNoCommandText[];

// The reply when the platform has no text for an error code: "Error (文字列が取れません)".
extern const char kMciNoErrorText[];

}  // namespace quorvel
