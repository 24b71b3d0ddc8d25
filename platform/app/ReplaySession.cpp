// Recording and checking a run second by second.
#include "platform/app/ReplaySession.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/UIDriver.h"

namespace eng {

ReplaySession::ReplaySession(World& w, Mode m, ReplayFile f, HashFunction h)
    : world(w), mode(m), file(std::move(f)), hash(std::move(h)) {
  // The header and the save passed in are kept, but old input and hashes are dropped so that the
  // record holds only what this run does.
  if (mode == Mode::Record) {
    file.events.clear();
    file.hashes.clear();
  }
}

void ReplaySession::Note(ReplayEvent event) {
  if (mode != Mode::Record) return;
  // Overwrites any frame the caller set. Events are appended as they happen, which keeps the list
  // in frame order.
  event.frame = static_cast<long>(Time::frameCount);
  file.events.push_back(std::move(event));
}

void ReplaySession::Apply(World& world, const ReplayEvent& e) {
  switch (e.kind) {
    case ReplayEvent::Kind::Key:
      Input::InjectKey(e.name, e.down);
      break;
    case ReplayEvent::Kind::PointerDown:
    case ReplayEvent::Kind::PointerUp:
      Input::InjectPointer(e.finger, {e.x, e.y}, e.kind == ReplayEvent::Kind::PointerDown);
      break;
    case ReplayEvent::Kind::PointerMove:
      Input::InjectPointerMove(e.finger, {e.x, e.y});
      break;
    case ReplayEvent::Kind::Click:
      // A failed click is logged and playback goes on; if the state then differs, the next hash
      // shows it.
      if (!UIDriver::Click(world, e.name)) Log::Warn("Replay: could not click " + e.name);
      break;
    case ReplayEvent::Kind::Release:
      Input::ReleaseAll();
      break;
  }
}

void ReplaySession::BeginFrame() {
  if (mode != Mode::Play) return;
  const auto frame = static_cast<long>(Time::frameCount);
  // Relies on events being sorted by frame. Events sharing a frame are applied in file order, and
  // nextEvent makes sure each is applied once.
  while (nextEvent < file.events.size() && file.events[nextEvent].frame <= frame)
    Apply(world, file.events[nextEvent++]);
}

// Frame times add up with rounding error, so 60 frames of 1/60 s may come to slightly under 1; the
// 1e-6 still counts that as second 1.
void ReplaySession::EndFrame() {
  // One hash per whole second of engine time, taken once the frame is over, so nothing the
  // frame did (drawing included) is half done.
  if (Desynced() || Time::time + 1e-6 < static_cast<double>(nextSecond)) return;
  const uint64_t now = hash ? hash(world) : 0;
  const long second = nextSecond++;
  if (mode == Mode::Record) {
    file.hashes.push_back({second, now});
    return;
  }
  const size_t at = static_cast<size_t>(second - 1);
  if (at >= file.hashes.size()) return;  // the recording stopped before this second
  if (file.hashes[at].hash != now) Desync(second, file.hashes[at].hash, HashText(now));
}

void ReplaySession::Finish() {
  if (mode != Mode::Play || Desynced()) return;
  // nextSecond is the second still to be taken, so one less is both the number of hashes taken and
  // the index of the first one missed. After three hashes it is 4, and index 3 holds second 4.
  const size_t reached = static_cast<size_t>(nextSecond - 1);
  if (reached < file.hashes.size()) Desync(file.hashes[reached].second, file.hashes[reached].hash, "none");
}

// A non-empty desyncLine makes Desynced() true, which stops further checks, so the first
// difference is the one reported.
void ReplaySession::Desync(long second, uint64_t expected, const std::string& got) {
  desyncLine = "desynced at " + std::to_string(second) + " s (expected " + HashText(expected) + ", got " + got + ")";
  world.RequestQuit();
}

}  // namespace eng
