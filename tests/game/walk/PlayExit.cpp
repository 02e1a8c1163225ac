// One room played in a game of its own, from its spawn or an arrival, to one exit.
#include "game/walk/RoomWalker.h"

#include <optional>
#include <string>
#include <utility>

namespace roomwalk
{

using namespace detail;
namespace fs = std::filesystem;

std::string PlayExit(const RoomDecl& room, int32_t from, const Exit& exit, const fs::path& output,
                     Light light, const std::function<Watch()>& watch, Use use)
{
    return PlayExitAtPace(room, from, exit, output, CarefulPace, light, watch, use);
}

std::string PlayExitAtPace(const RoomDecl& room, int32_t from, const Exit& exit,
                           const fs::path& output, const PaceMaker& pace, Light light,
                           const std::function<Watch()>& watch, Use use)
{
    const RoomDecl& target = RoomTable()[static_cast<size_t>(exit.target)];
    const bool player = PlacesPlayer(target.name);
    const auto spot = ArrivalSpot(target.name, room.index);
    const std::string in = "room " + std::string(room.name) + ": ";
    std::string fault;
    int arrived = 0;
    bool done = false;
    bool stopped = false;  // by the watch
    std::optional<std::pair<double, double>> entered;
    Hands hands;
    RoomWalker walker(exit, use, hands, pace());
    GameRun run;
    StartIn(room, &run);
    run.noPixels();  // every Draw event runs; the walk reads no pixel
    if (from >= 0)
    {
        run.atStart([from] { global["room_left"_v] = from; });
    }
    run.frames(kRoomFrames + kStayFrames + 2).option("-output").option(output.string());
    // Whether the player is the one of the room played: an exit may lead back into its own room,
    // whose player made again is another instance.
    const auto playing = [&room, &walker] {
        return global["room"_v].get().toInt() == room.index &&
               instance_exists(obj_player).truthy() &&
               instance_find(obj_player, 0).real() == walker.Player();
    };
    run.at(1, [&](Frame& f) {
        ShrinkSurface();
        if (light == Light::Night)
        {
            for (Inst manager : with(obj_light_manager))
            {
                manager["shadow_alpha"_v] = 1;
                manager["target_shadow_alpha"_v] = 1;
            }
        }
        if (!instance_exists(obj_player).truthy())
        {
            fault += in + "no player\n";
            done = true;
            return;
        }
        walker.Begin(f.number());
    });
    run.every(
        [&](Frame& f) {
            if (f.number() == 1 || done || arrived != 0)
            {
                return;
            }
            if (playing())
            {
                walker.WatchHits();
            }
            else if (!entered && instance_exists(obj_player).truthy())
            {
                entered = std::pair{of(obj_player)["x"_v].get().real(),
                                    of(obj_player)["y"_v].get().real()};
            }
        },
        When::BeginStep);
    run.every(
        [&](Frame& f) {
            if (f.number() == 1 || done)
            {
                if (done)
                {
                    f.end();
                }
                return;
            }
            const int now = global["room"_v].get().toInt();
            if (arrived == 0 && playing())
            {
                std::optional<std::string> stop;
                if (f.number() > kRoomFrames)
                {
                    stop = "not through in " + std::to_string(kRoomFrames) +
                           " frames, the player at " + Where(Position()) + " " + walker.Going() +
                           "; " + walker.Needs();
                }
                else if (const Watch w = watch ? watch() : Watch::Walk; w != Watch::Walk)
                {
                    walker.See(f.number());
                    hands.Release();
                    if (w == Watch::End)
                    {
                        done = true;
                        stopped = true;
                        f.end();
                    }
                    return;
                }
                else
                {
                    stop = walker.Step(f.number());
                }
                if (stop)
                {
                    fault += in + *stop + "\n";
                    done = true;
                    f.end();
                }
                return;
            }
            if (arrived == 0)
            {
                arrived = f.number();
                hands.Release();
                if (now == map_gameOver.index)
                {
                    fault += in + walker.Killed() + "\n";
                    done = true;
                }
                else if (!player)
                {
                    // A room of the start path with no player may go on at once: entering it is
                    // enough.
                    done = true;
                }
                else
                {
                    fault += ArrivalFault(now, exit.target, spot, entered);
                }
                if (done)
                {
                    f.end();
                }
                return;
            }
            const bool left = now != exit.target || !instance_exists(obj_player).truthy();
            if (left)
            {
                fault += "went on at once to room " + std::to_string(now) + "\n";
            }
            if (left || f.number() >= arrived + kStayFrames)
            {
                done = true;
                f.end();
            }
        },
        When::EndStep);
    const gametest::GameResult result = run.start();
    if (arrived == 0 && fault.empty() && !stopped)
    {
        fault += in + "the exit did not enter room " + std::to_string(exit.target) + "\n";
    }
    if (!result.ranClean())
    {
        fault += "a script error: exit code " + std::to_string(result.exitCode) + "\n" +
                 result.buildError + result.printed + result.errors;
    }
    return fault.empty() ? kClean : fault;
}

}  // namespace roomwalk
