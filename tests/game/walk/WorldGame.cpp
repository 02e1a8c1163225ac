// The one-game route: the steps of a route played in one game, each room left by its exit into
// the next, and a game started afresh after a step the game cannot go on from.
#include "game/walk/RoomWalker.h"
#include "game/walk/StepLog.h"

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace roomwalk
{

using namespace detail;
namespace fs = std::filesystem;

namespace
{

// Every room of the walk begins its chance from this seed, whichever room came before: how a
// room's play goes then hangs on that room alone, not on how the rooms before it drew theirs.
constexpr int kRoomSeed = 1;

// One game of the walk: from the step `first` on, as a new game (the route's first step) or a
// game started in the step's room, until the route's end or a step that the game cannot go on
// from.
class WorldGame
{
public:
    WorldGame(const std::vector<WalkStep>& route, size_t first, const PaceMaker& pace, Use use,
              const fs::path& output, std::ofstream& log,
              const std::function<void(size_t)>& entered, const std::function<void(int)>& eachFrame,
              std::map<std::string, std::string>* saveFiles)
        : onEnter_(entered),
          eachFrame_(eachFrame),
          route_(route),
          step_(first),
          pace_(pace),
          use_(use),
          output_(output),
          log_(log),
          fresh_(first != 0),
          saveFiles_(saveFiles)
    {}

    // Plays; the step to go on from in another game (the route's size when it is done).
    size_t Play()
    {
        GameRun run;
        if (fresh_)
        {
            const WalkStep& s = route_[step_];
            StartIn(RoomTable()[static_cast<size_t>(s.from)], &run);
            run.noPixels();
            if (s.arrivedFrom >= 0)
            {
                // Once: the game enters its first room again when a way back leads to it.
                run.atStart([from = s.arrivedFrom, started = false]() mutable {
                    if (!started)
                    {
                        SetRoomLeft(from);
                        started = true;
                    }
                });
            }
            phase_ = Phase::Rooms;
        }
        else
        {
            // A first start: the title takes any key and leads to the language select.
            run.titleStart().smallWindow().noPixels();  // every Draw event runs; no pixel is read
            run.key(kAnyKey, 2, 4);
            phase_ = Phase::Title;
        }
        const int frames = static_cast<int>(route_.size() - step_) * (kRoomFrames + 20) + 600;
        run.frames(frames).option("-output").option(output_.string());
        run.atStart([] { random_set_seed(kRoomSeed); });
        run.every([](Frame&) { random_set_seed(kRoomSeed); }, When::RoomEnd);
        run.at(1, [&](Frame& f) {
            ShrinkSurface();
            if (phase_ == Phase::Rooms)
            {
                Enter(f);
            }
        });
        run.every([&](Frame&) { BeginStep(); }, When::BeginStep);
        run.every(
            [&](Frame& f) {
                EndStep(f);
                if (eachFrame_)
                {
                    eachFrame_(f.number());
                }
            },
            When::EndStep);
        const gametest::GameResult result = run.start();
        if (saveFiles_ != nullptr)
        {
            *saveFiles_ = result.saveFiles;
        }
        const std::string error =
            result.ranClean() ? std::string()
                              : "a script error: exit code " + std::to_string(result.exitCode) +
                                    "\n" + result.buildError + result.printed + result.errors;
        if (phase_ != Phase::Over)
        {
            Log(step_, result.frames - arrived_,
                faults_ + "room " + RoomName(route_[step_].from) + ": the game ended in room " +
                    RoomName(lastRoom_) + " after " + std::to_string(result.frames) + " frames\n" +
                    error);
            resume_ = step_ + 1;
        }
        else if (!error.empty())
        {
            Log(std::min(step_, route_.size() - 1), 0, error);
        }
        return resume_;
    }

private:
    enum class Phase
    {
        Title,     // waiting for the language select
        Language,  // walking through its English gate, on the left
        Rooms,     // the route's rooms
        Over,
    };

    void Log(size_t step, int frames, const std::string& fault)
    {
        log_ << step << '\t' << frames << '\t' << (fresh_ && step == firstStep() ? 1 : 0) << '\t'
             << OneLine(fault.empty() ? std::string(kClean) : fault) << '\n';
        log_.flush();
    }
    size_t firstStep() const { return first_; }

    const char* RoomName(int32_t room) const { return RoomTable()[static_cast<size_t>(room)].name; }

    // A step that ends the game: its fault logged, the walk to go on from the next step.
    void Fail(const std::string& why, int frame)
    {
        if (phase_ == Phase::Over)
        {
            return;
        }
        faults_ += "room " + std::string(RoomName(route_[step_].from)) + ": " + why + "\n";
        Log(step_, frame - arrived_, faults_);
        resume_ = step_ + 1;
        phase_ = Phase::Over;
        hands_.Release();
    }

    // The step's room entered: its walker takes over.
    void Enter(Frame& f)
    {
        const WalkStep& s = route_[step_];
        faults_.clear();
        entered_.reset();
        firstEntered_ = -1;
        arrived_ = f.number();
        current_ = s.from;
        if (!PlayerPlace().has_value())
        {
            Fail("no player in the room", f.number());
            f.end();
            return;
        }
        walker_ = std::make_unique<RoomWalker>(s.exit, use_, hands_, pace_());
        walker_->Begin(f.number());
        if (onEnter_)
        {
            onEnter_(step_);
        }
    }

    void BeginStep()
    {
        if (phase_ != Phase::Rooms || !walker_)
        {
            return;
        }
        const int now = RunningRoom();
        if (now == current_ && PlayerIs(walker_->Player()))
        {
            walker_->WatchHits();
        }
        else
        {
            if (firstEntered_ < 0)
            {
                firstEntered_ = now;
            }
            if (!entered_ && PlayerPlace().has_value())
            {
                // Where the arriving player stands before the frame's steps move it.
                entered_ = std::pair{PlayerPlace()->x, PlayerPlace()->y};
            }
        }
    }

    void EndStep(Frame& f)
    {
        const int now = RunningRoom();
        lastRoom_ = now;
        switch (phase_)
        {
            case Phase::Over:
                f.end();
                return;
            case Phase::Title:
                if (now == map_demoLanguageSelect.index)
                {
                    phase_ = Phase::Language;
                }
                else if (now != kTitleRoom || f.number() > kRoomFrames)
                {
                    Fail("the title did not lead to the language select (room " +
                             std::to_string(now) + ")",
                         f.number());
                }
                return;
            case Phase::Language:
                if (now == route_[step_].from)
                {
                    hands_.Release();
                    phase_ = Phase::Rooms;
                    Enter(f);
                }
                else if (now != map_demoLanguageSelect.index || f.number() > kRoomFrames)
                {
                    Fail("the language select's English gate did not lead to room " +
                             std::to_string(route_[step_].from) + " (room " + std::to_string(now) +
                             ")",
                         f.number());
                }
                else
                {
                    hands_.Hold(kLeft, true);
                }
                return;
            case Phase::Rooms:
                break;
        }
        if (!walker_)
        {
            return;
        }
        const bool here = now == current_ && PlayerIs(walker_->Player());
        if (here)
        {
            if (f.number() - arrived_ > kRoomFrames)
            {
                Fail("not through in " + std::to_string(kRoomFrames) + " frames, the player at " +
                         Where(Seen().at) + " " + walker_->Going() + "; " + walker_->Needs(),
                     f.number());
                return;
            }
            if (std::optional<std::string> stop = walker_->Step(f.number()))
            {
                Fail(*stop, f.number());
                return;
            }
            if (!walker_->HurtOnArrival().empty() && !hurtNoted_)
            {
                faults_ += "room " + std::string(RoomName(current_)) + ": " +
                           walker_->HurtOnArrival() + "\n";
                hurtNoted_ = true;
            }
            return;
        }
        // The room was left.
        hands_.Release();
        const WalkStep& s = route_[step_];
        if (now == map_gameOver.index)
        {
            Fail(walker_->Killed(), f.number());
            return;
        }
        const char* target = RoomName(s.exit.target);
        // A room of the start path with no player may go on at once (the title under a held key
        // to the loader, and the loader to the lobby, before a step of its own): entering it is
        // enough.
        const bool passedOn = !PlacesPlayer(target) && firstEntered_ >= 0;
        if (now != s.exit.target && !passedOn)
        {
            Fail(now == current_ ? std::string("the room started again")
                                 : "entered room " + std::string(RoomName(now)) + ", not " +
                                       RoomName(s.exit.target),
                 f.number());
            return;
        }
        if (PlacesPlayer(target))
        {
            const std::string arrival =
                ArrivalFault(now, s.exit.target, ArrivalSpot(target, s.from), entered_);
            if (!arrival.empty())
            {
                faults_ += "room " + std::string(target) + ": " + arrival;
            }
            if (s.exit.target != kTitleRoom && WalkableExits(target).empty())
            {
                faults_ += "room " + std::string(target) + ": a dead end, no exit to take\n";
            }
        }
        Log(step_, f.number() - arrived_, faults_);
        hurtNoted_ = false;
        walker_.reset();
        if (++step_ >= route_.size())
        {
            resume_ = route_.size();
            phase_ = Phase::Over;
            f.end();
            return;
        }
        if (route_[step_].from != s.exit.target)
        {
            // A way in from a room walked before: it goes on in a game started there.
            resume_ = step_;
            phase_ = Phase::Over;
            f.end();
            return;
        }
        Enter(f);
    }

    const std::function<void(size_t)>& onEnter_;
    const std::function<void(int)>& eachFrame_;
    const std::vector<WalkStep>& route_;
    size_t step_;
    const size_t first_ = step_;
    const PaceMaker& pace_;
    Use use_;
    fs::path output_;
    std::ofstream& log_;
    bool fresh_;
    std::map<std::string, std::string>* saveFiles_;
    Phase phase_ = Phase::Title;
    Hands hands_;
    std::unique_ptr<RoomWalker> walker_;
    int32_t current_ = -1;
    int32_t lastRoom_ = kTitleRoom;
    int arrived_ = 0;
    std::string faults_;
    bool hurtNoted_ = false;
    std::optional<std::pair<double, double>> entered_;
    int32_t firstEntered_ = -1;  // the first room seen after the step's room
    size_t resume_ = 0;
};

}  // namespace

void PlayWorld(const std::vector<WalkStep>& route, size_t first, const PaceMaker& pace,
               const fs::path& output, const fs::path& log, Use use,
               const std::function<void(size_t)>& entered,
               const std::function<void(int)>& eachFrame,
               std::map<std::string, std::string>* saveFiles)
{
    std::ofstream out(log, std::ios::app);
    for (size_t at = first; at < route.size();)
    {
        WorldGame game(route, at, pace, use, output, out, entered, eachFrame, saveFiles);
        at = std::max(at + 1, game.Play());
    }
}

}  // namespace roomwalk
