#include "music/bgm_module.h"

#include <cstddef>
#include <cstring>
#include <optional>

#include "common/number_reading.h"
#include "common/shift_jis.h"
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

// A failed query carries "ERR" in any letter case. Only ASCII letters are upper-cased,
// so that a device's reply in Japanese cannot turn into letters it does not contain.
bool MarksFailure(const std::string& text) { return ShiftJisUpper(text).find("ERR") != std::string::npos; }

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
    const bool found =
        platform_.GetMciErrorString(static_cast<uint32_t>(code), mciErrorBuffer_, sizeof mciErrorBuffer_);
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
  const std::optional<long long> track = ReadWholeNumber(current);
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
