// One room played in a game of its own, from its spawn or an arrival, to one exit.
#include "game/walk/RoomWalker.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace roomwalk
{

using namespace detail;
namespace fs = std::filesystem;

namespace
{

// The play of one room: the walker's steps, frame by frame, till the exit's room is entered and
// the player has stood in it a few frames, the walk fails, or the watch ends it.
class RoomPlay
{
public:
    RoomPlay(const RoomDecl& room, const Exit& exit, const PaceMaker& pace, Light light,
             const std::function<Watch()>& watch, Use use)
        : room_(room),
          exit_(exit),
          light_(light),
          watch_(watch),
          player_(PlacesPlayer(RoomTable()[static_cast<size_t>(exit.target)].name)),
          spot_(ArrivalSpot(RoomTable()[static_cast<size_t>(exit.target)].name, room.index)),
          in_("room " + std::string(room.name) + ": "),
          walker_(exit, use, hands_, pace())
    {}

    std::string Play(int32_t from, const fs::path& output)
    {
        GameRun run;
        StartIn(room_, &run);
        run.noPixels();  // every Draw event runs; the walk reads no pixel
        if (from >= 0)
        {
            run.atStart([from] { SetRoomLeft(from); });
        }
        run.frames(kRoomFrames + kStayFrames + 2).option("-output").option(output.string());
        run.at(1, [this](Frame& f) { FirstFrame(f); });
        run.every([this](Frame& f) { BeginStep(f); }, When::BeginStep);
        run.every([this](Frame& f) { EndStep(f); }, When::EndStep);
        const gametest::GameResult result = run.start();
        if (arrived_ == 0 && fault_.empty() && !stopped_)
        {
            fault_ += in_ + "the exit did not enter room " + std::to_string(exit_.target) + "\n";
        }
        if (!result.ranClean())
        {
            fault_ += "a script error: exit code " + std::to_string(result.exitCode) + "\n" +
                      result.buildError + result.printed + result.errors;
        }
        return fault_.empty() ? kClean : fault_;
    }

private:
    // Whether the player is the one of the room played: an exit may lead back into its own room,
    // whose player made again is another instance.
    bool Playing() const { return RunningRoom() == room_.index && PlayerIs(walker_.Player()); }

    void FirstFrame(Frame& f)
    {
        ShrinkSurface();
        if (light_ == Light::Night)
        {
            DarkenRoom();
        }
        if (!PlayerPlace().has_value())
        {
            fault_ += in_ + "no player\n";
            done_ = true;
            return;
        }
        walker_.Begin(f.number());
    }

    // Before the player's step: the hits it takes, or, once it has left, where it entered.
    void BeginStep(Frame& f)
    {
        if (f.number() == 1 || done_ || arrived_ != 0)
        {
            return;
        }
        if (Playing())
        {
            walker_.WatchHits();
        }
        else if (!entered_ && PlayerPlace().has_value())
        {
            entered_ = std::pair{PlayerPlace()->x, PlayerPlace()->y};
        }
    }

    void EndStep(Frame& f)
    {
        if (f.number() == 1 || done_)
        {
            if (done_)
            {
                f.end();
            }
            return;
        }
        const int now = RunningRoom();
        if (arrived_ == 0 && Playing())
        {
            Walk(f);
            return;
        }
        if (arrived_ == 0)
        {
            Arrive(f, now);
            return;
        }
        const bool left = now != exit_.target || !PlayerPlace().has_value();
        if (left)
        {
            fault_ += "went on at once to room " + std::to_string(now) + "\n";
        }
        if (left || f.number() >= arrived_ + kStayFrames)
        {
            done_ = true;
            f.end();
        }
    }

    // A frame in the room played: the walker's step, or the watch's stand or end.
    void Walk(Frame& f)
    {
        std::optional<std::string> stop;
        if (f.number() > kRoomFrames)
        {
            stop = "not through in " + std::to_string(kRoomFrames) + " frames, the player at " +
                   Where(Seen().at) + " " + walker_.Going() + "; " + walker_.Needs();
        }
        else if (const Watch w = watch_ ? watch_() : Watch::Walk; w != Watch::Walk)
        {
            walker_.See(f.number());
            hands_.Release();
            if (w == Watch::End)
            {
                done_ = true;
                stopped_ = true;
                f.end();
            }
            return;
        }
        else
        {
            stop = walker_.Step(f.number());
        }
        if (stop)
        {
            fault_ += in_ + *stop + "\n";
            done_ = true;
            f.end();
        }
    }

    // The first frame out of the room played: the exit's room entered, or the game over.
    void Arrive(Frame& f, int now)
    {
        arrived_ = f.number();
        hands_.Release();
        if (now == map_gameOver.index)
        {
            fault_ += in_ + walker_.Killed() + "\n";
            done_ = true;
        }
        else if (!player_)
        {
            // A room of the start path with no player may go on at once: entering it is
            // enough.
            done_ = true;
        }
        else
        {
            fault_ += ArrivalFault(now, exit_.target, spot_, entered_);
        }
        if (done_)
        {
            f.end();
        }
    }

    const RoomDecl& room_;
    const Exit& exit_;
    Light light_;
    const std::function<Watch()>& watch_;
    bool player_;                                      // the exit's room places a player
    std::optional<std::pair<int32_t, int32_t>> spot_;  // where an arriving player stands
    std::string in_;
    std::string fault_;
    int arrived_ = 0;
    bool done_ = false;
    bool stopped_ = false;  // by the watch
    std::optional<std::pair<double, double>> entered_;
    Hands hands_;
    RoomWalker walker_;
};

}  // namespace

std::string PlayExit(const RoomDecl& room, int32_t from, const Exit& exit, const fs::path& output,
                     Light light, const std::function<Watch()>& watch, Use use)
{
    return PlayExitAtPace(room, from, exit, output, CarefulPace, light, watch, use);
}

std::string PlayExitAtPace(const RoomDecl& room, int32_t from, const Exit& exit,
                           const fs::path& output, const PaceMaker& pace, Light light,
                           const std::function<Watch()>& watch, Use use)
{
    return RoomPlay(room, exit, pace, light, watch, use).Play(from, output);
}

}  // namespace roomwalk
