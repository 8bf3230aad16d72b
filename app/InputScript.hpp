#pragma once
#include <cstddef>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/PointerSample.hpp"

namespace salon {

// Scripted pointer input for headless runs. One action per line, "#" starts a comment:
//
//   <seconds> press <x> <y>           finger down
//   <seconds> move <x> <y>            finger (or mouse) moves there
//   <seconds> glide <x> <y> <dur>     moves there in a straight line over <dur> seconds
//   <seconds> rub <x1> <y1> <x2> <y2> <dur> <count>
//                                     <count> glides of <dur>/<count> seconds each, to and fro
//                                     between the points, the first towards (x2, y2)
//   <seconds> release                 finger up where it is
//   <seconds> screenshot <file.png>   saves the screen after that frame is drawn, into the working
//                                     folder: a file name, not a path
//   <seconds> back                    the back key (Escape, Android's back) goes down
//
// Times are seconds of game time from the start; x and y are pixels of the 720 x 1200 screen,
// origin at the top-left corner, as in a picture of the screen.
class InputScript {
public:
    // No real script comes near these; beyond them a file is a mistake, not a script.
    static constexpr std::size_t kMaxBytes = 1000 * 1000;
    static constexpr float kMaxCoordinate = 10000;
    static constexpr long kMaxRubStrokes = 10000;

    struct Action {
        enum class Kind { Press, Move, Glide, Release, Screenshot, Back } kind;
        double time = 0;
        float x = 0, y = 0;
        double duration = 0;
        std::string file;
    };

    // Nullopt, with one log line naming the file (and line), for a script that is not a readable
    // file of at most kMaxBytes (a folder, /dev/zero) or has a line that cannot be read.
    static std::optional<InputScript> Load(const std::filesystem::path& file, int screenHeight);
    static std::optional<InputScript> Parse(const std::string& text, const std::string& name, int screenHeight);

    // The pointer samples of the frame that ends at `frameEnd` seconds, in order, and the screenshots
    // due after it.
    void Advance(double frameEnd, std::vector<engine::PointerSample>& samples, std::vector<std::string>& shots);
    // Whether a back key went down in the frames advanced since the last call.
    bool TakeBack() { return std::exchange(back_, false); }
    bool Finished() const;
    double EndTime() const;

private:
    static bool ReadRub(std::istream& fields, const Action& start, std::vector<Action>& out, const std::string& name,
                        int number, const std::string& line);

    std::vector<Action> actions_;
    size_t next_ = 0;
    int screenHeight_ = 1200;
    bool down_ = false;
    bool back_ = false;
    engine::Vector2 position_;
    // The glide in progress.
    std::optional<Action> glide_;
    engine::Vector2 glideFrom_;
};

}  // namespace salon
