#include "music/gstreamer/music_player.h"

#include <gst/gst.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "music/gstreamer/music_lock.h"

namespace quorvel {

namespace {

std::string CdTrackUri(int32_t track) { return "cdda://" + std::to_string(track); }

// The loop runs on a thread of its own that waits on the pipeline's bus: started again from
// the caller's Poll, the music would wait for the program's next frame, which on a slow
// machine can be a second of silence. Failures are only reported from Poll.
class GstreamerPlayer final : public MusicPlayer {
 public:
  explicit GstreamerPlayer(const MusicRequest& request) : request_(request) {}

  ~GstreamerPlayer() override { Stop(); }

  bool Start() {
    playbin_ = gst_element_factory_make("playbin", nullptr);
    if (playbin_ == nullptr) return Fail("GStreamer has no playbin (gstreamer1.0-plugins-base)");
    bus_ = gst_element_get_bus(playbin_);
    if (request_.source == MusicSource::kFile) {
      if (access(request_.file.c_str(), R_OK) != 0) return Fail("cannot read " + request_.file);
      GError* error = nullptr;
      gchar* uri = gst_filename_to_uri(request_.file.c_str(), &error);
      if (uri == nullptr) {
        g_clear_error(&error);
        return Fail("cannot play " + request_.file);
      }
      PlayUri(uri);
      g_free(uri);
    } else {
      track_ = FirstTrack(request_.cdTrack);
      PlayUri(CdTrackUri(track_));
    }
    looper_ = std::thread(&GstreamerPlayer::Loop, this);
    return true;
  }

  void Poll() override {
    std::string why;
    {
      std::lock_guard<std::mutex> hold(failureLock_);
      why.swap(failure_);
    }
    if (!why.empty()) Fail(why);
  }

  void Stop() override {
    if (looper_.joinable()) {
      gst_bus_post(bus_, gst_message_new_application(nullptr, gst_structure_new_empty("quorvel-stop")));
      looper_.join();
    }
    if (playbin_ != nullptr) {
      gst_element_set_state(playbin_, GST_STATE_NULL);
      gst_object_unref(playbin_);
      playbin_ = nullptr;
    }
    if (bus_ != nullptr) {
      gst_object_unref(bus_);
      bus_ = nullptr;
    }
  }

 private:
  // Until Stop, or until the music fails.
  void Loop() {
    for (;;) {
      GstMessage* message = gst_bus_timed_pop_filtered(
          bus_, GST_CLOCK_TIME_NONE,
          static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR | GST_MESSAGE_APPLICATION));
      bool goOn = false;  // Stop's message
      if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
        PlayAgain();
        goOn = true;
      } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        goOn = Failed(message);
      }
      gst_message_unref(message);
      if (!goOn) return;
    }
  }

  void PlayUri(const std::string& uri) {
    gst_element_set_state(playbin_, GST_STATE_READY);
    g_object_set(playbin_, "uri", uri.c_str(), nullptr);
    gst_element_set_state(playbin_, GST_STATE_PLAYING);
  }

  void PlayAgain() {
    if (request_.source == MusicSource::kFile || request_.cdTrack > 0) {
      gst_element_seek_simple(playbin_, GST_FORMAT_TIME, static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH), 0);
      return;
    }
    track_ = TrackAfter(request_.cdTrack, track_);
    PlayUri(CdTrackUri(track_));
  }

  // Whether the music goes on; if not, why is left for Poll to report.
  bool Failed(GstMessage* message) {
    // Past the last track of a whole-disc run the disc starts again from its first track.
    if (request_.source == MusicSource::kCd && request_.cdTrack == 0 && track_ > 1) {
      track_ = FirstTrack(0);
      PlayUri(CdTrackUri(track_));
      return true;
    }
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    std::string why = error != nullptr ? error->message : "no reason given";
    g_clear_error(&error);
    // GStreamer's messages are sentences; ours goes on after it.
    while (!why.empty() && (why.back() == '.' || why.back() == ' ')) why.pop_back();
    std::lock_guard<std::mutex> hold(failureLock_);
    failure_ = "cannot play " + Name() + " (" + why + ")";
    return false;
  }

  std::string Name() const { return request_.source == MusicSource::kFile ? request_.file : "the audio CD"; }

  bool Fail(const std::string& why) {
    fprintf(stderr, "quorvel: %s; going on without music\n", why.c_str());
    Stop();
    return false;
  }

  MusicRequest request_;
  GstElement* playbin_ = nullptr;
  GstBus* bus_ = nullptr;
  int32_t track_ = 0;  // the looper's once it runs
  std::thread looper_;
  std::mutex failureLock_;
  std::string failure_;
};

// Plays once it holds the lock. A copy of the program that XScreenSaver starts in place of
// one it is ending (the next program of a cycle, a preview restarted) may find the lock
// still held for a moment, so the lock is asked for again for a short while; a copy that
// runs beside a living player never gets it and stays silent.
class LockedMusic final : public MusicPlayer {
 public:
  explicit LockedMusic(const MusicRequest& request)
      : request_(request),
        lockPath_(MusicLockPath(getenv("XDG_RUNTIME_DIR"), getuid())),
        giveUpAt_(Clock::now() + kLockPatience) {}

  void Poll() override {
    if (player_) {
      player_->Poll();
      return;
    }
    if (waiting_ && lock_.TryTake(lockPath_)) {
      waiting_ = false;
      player_ = StartPlayer();
    } else if (waiting_ && Clock::now() >= giveUpAt_) {
      waiting_ = false;
    }
  }

  void Stop() override {
    waiting_ = false;
    if (player_) player_->Stop();
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kLockPatience{1500};

  std::unique_ptr<MusicPlayer> StartPlayer() {
    GError* error = nullptr;
    if (!gst_init_check(nullptr, nullptr, &error)) {
      fprintf(stderr, "quorvel: GStreamer cannot start (%s); going on without music\n",
              error != nullptr ? error->message : "?");
      g_clear_error(&error);
      return nullptr;
    }
    auto player = std::make_unique<GstreamerPlayer>(request_);
    // A player that failed keeps the lock: the other copies would fail the same way.
    player->Start();
    return player;
  }

  MusicRequest request_;
  std::string lockPath_;
  Clock::time_point giveUpAt_;
  MusicLock lock_;
  bool waiting_ = true;
  std::unique_ptr<MusicPlayer> player_;
};

}  // namespace

std::unique_ptr<MusicPlayer> StartMusic(const MusicRequest& request) {
  if (request.source == MusicSource::kNone) return nullptr;
  auto music = std::make_unique<LockedMusic>(request);
  music->Poll();  // plays at once when no other copy does
  return music;
}

}  // namespace quorvel
