#include "music/bgm_module.h"

#include <cctype>
#include <cstddef>
#include <cstring>
#include <optional>

#include "music/mci_texts.h"

namespace quorvel {
namespace {

// The CD mode buffer holds 256 characters and offers 255, so its last one stays NUL.
constexpr uint32_t kCdModeOffered = 255;

// Text of a fixed buffer up to its first NUL, never past its end.
template <size_t N>
std::string BufferText(const char (&buffer)[N]) {
  return std::string(buffer, strnlen(buffer, N));
}

// The mode test: the first seven characters compared exactly, NULs included, so only a
// reply that begins with the word matches.
template <size_t N>
bool ModeIs(const char (&buffer)[N], const char (&word)[8]) {
  static_assert(N >= 7);
  return std::memcmp(buffer, word, 7) == 0;
}

bool IsShiftJisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// A failed query carries "ERR" in any letter case. Upper-cases ASCII letters only and
// leaves the second byte of a double-byte Shift-JIS character alone, so that a device's
// reply in Japanese cannot turn into letters it does not contain.
bool MarksFailure(const std::string& text) {
  std::string upper;
  upper.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    upper += c < 0x80 ? static_cast<char>(std::toupper(c)) : text[i];
    if (IsShiftJisLeadByte(c) && i + 1 < text.size()) upper += text[++i];
  }
  return upper.find("ERR") != std::string::npos;
}

// The current-track reply read as a whole number, blanks around it allowed; nothing when
// it is not one. Values beyond any track number are kept large rather than refused.
std::optional<long long> ReadTrackNumber(const std::string& text) {
  size_t at = text.find_first_not_of(' ');
  const size_t end = text.find_last_not_of(' ');
  if (at == std::string::npos) return std::nullopt;
  const bool negative = text[at] == '-';
  if (text[at] == '-' || text[at] == '+') ++at;
  if (at > end) return std::nullopt;
  long long value = 0;
  for (; at <= end; ++at) {
    if (!std::isdigit(static_cast<unsigned char>(text[at]))) return std::nullopt;
    if (value < 1000000000LL) value = value * 10 + (text[at] - '0');
  }
  return negative ? -value : value;
}

}  // namespace

BgmModule::BgmModule(MusicPlatform& platform, const BgmSettings& settings, int32_t& lastApiResult)
    : platform_(platform), settings_(settings), lastApiResult_(lastApiResult) {}

uint32_t BgmModule::SendDirect(const std::string& command, char* reply, uint32_t replyLength) {
  return platform_.SendMciString(command.c_str(), reply, replyLength);
}

// ---- MCI command layer -------------------------------------------------------------

int32_t BgmModule::MciSend(const std::string& command, std::string& reply) {
  if (command.empty()) {
    reply = kMciNoCommandText;
    return -1;
  }
  const int32_t code = static_cast<int32_t>(SendDirect(command, mciReplyBuffer_, sizeof mciReplyBuffer_));
  lastApiResult_ = code;
  if (code != 0) {
    const bool found = platform_.GetMciErrorString(static_cast<uint32_t>(code), mciErrorBuffer_, sizeof mciErrorBuffer_);
    reply = found ? BufferText(mciErrorBuffer_) : std::string(kMciNoErrorText);
    return code;
  }
  reply = BufferText(mciReplyBuffer_);
  return 0;
}

std::string BgmModule::MciQuery(const std::string& command) {
  const int32_t code = MciSend(command, mciLastReply_);
  lastApiResult_ = code;
  if (code != 0) return "Error:" + std::to_string(code);
  return mciLastReply_;
}

int32_t BgmModule::MciPlay(const std::string& device, const std::string& from, const std::string& to) {
  std::string command = "play " + device;
  if (!from.empty()) command += " from " + from;
  if (!to.empty()) command += " to " + to;
  return MciSend(command, mciLastReply_);
}

// ---- Audio CD ------------------------------------------------------------------------

// Opens the drive in tracks/minutes/seconds/frames. The fresh device is stopped, so the
// first poll starts it; a failing open shows only there.
void BgmModule::CdOpen() {
  lastApiResult_ = static_cast<int32_t>(SendDirect("open cdaudio"));
  lastApiResult_ = static_cast<int32_t>(SendDirect("set cdaudio time format tmsf"));
}

void BgmModule::CdPoll() {
  cdPollActive_ = true;
  const std::string current = MciQuery("status cdaudio current track");
  if (MarksFailure(current)) return EndCdPolling();
  // Only asked to learn that a disc is there; the count itself is not used.
  const std::string count = MciQuery("status cdaudio number of tracks");
  if (MarksFailure(count)) return EndCdPolling();
  lastApiResult_ = static_cast<int32_t>(SendDirect("status cdaudio mode", cdModeBuffer_, kCdModeOffered));
  const bool stopped = ModeIs(cdModeBuffer_, "stopped");

  const int16_t repeat = settings_.BgmRepeatTrack;
  if (repeat == 0) {
    // The disc plays on from wherever it stands.
    if (stopped) MciPlay("cdaudio", "", "");
    return;
  }
  const std::optional<long long> track = ReadTrackNumber(current);
  if (!track) return EndCdPolling();
  if (*track != repeat || stopped) {
    // Back to the start of the repeat track, in the device's own time format. A track the
    // disc lacks gives an error text here, which the play command refuses; the next tick
    // tries again.
    const std::string start = MciQuery("status cdaudio position track " + std::to_string(repeat));
    MciPlay("cdaudio", start, "");
  }
}

void BgmModule::CdStop() {
  lastApiResult_ = static_cast<int32_t>(SendDirect("stop cdaudio"));
  lastApiResult_ = static_cast<int32_t>(SendDirect("close cdaudio"));
}

// ---- MP3 file ------------------------------------------------------------------------

void BgmModule::Mp3Play() {
  // Quoted, so that a path with blanks stays one element.
  const std::string open = "open \"" + settings_.BgmFile + "\" type MPEGVideo Alias MP3Play";
  if (SendDirect(open) == 0) SendDirect("play MP3Play");
}

bool BgmModule::Mp3IsPlaying() {
  SendDirect("status MP3Play mode", mp3ModeBuffer_, sizeof mp3ModeBuffer_);
  return ModeIs(mp3ModeBuffer_, "playing");
}

void BgmModule::Mp3KeepLooping() {
  if (Mp3IsPlaying()) return;
  SendDirect("stop MP3Play");
  SendDirect("play MP3Play from 0");
}

void BgmModule::Mp3Stop() {
  SendDirect("stop MP3Play");
  SendDirect("close MP3Play");
}

// ---- WAV file ------------------------------------------------------------------------

void BgmModule::WavPlay() {
  if (platform_.WaveOutDeviceCount() == 0) return;
  lastApiResult_ = platform_.PlaySoundName(settings_.BgmFile.c_str(), kSndAsync | kSndLoop);
}

void BgmModule::WavStop() { lastApiResult_ = platform_.PlaySoundName(nullptr, kSndSync); }

}  // namespace quorvel
