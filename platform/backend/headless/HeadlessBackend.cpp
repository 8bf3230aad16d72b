/*
 * Opens the windowless backend by checking and storing the options.
 */
#include "platform/backend/headless/HeadlessBackend.hpp"

#include <string>

#include "platform/core/Log.hpp"

namespace engine {

bool HeadlessBackend::Open(const BackendOptions& options) {
    // Refused before anything is stored, so a failed call leaves the previous size and sound
    // setting as they were.
    if (options.width <= 0 || options.height <= 0) {
        Log::Error("Headless backend: unusable screen size " + std::to_string(options.width) + "x" +
                   std::to_string(options.height));
        return false;
    }
    width_ = options.width;
    height_ = options.height;
    audioOn_ = options.audio;
    return true;
}

}  // namespace engine
