/*
 * Passes the save press on to the story's Capture, then hides the frame.
 */
#include "game/photo/SaveImg.hpp"

#include "platform/core/Log.hpp"

namespace salon {

const engine::MethodTable& SaveImg::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<SaveImg>({{"Save", &SaveImg::Save}});
    return table;
}

void SaveImg::Save() {
    if (Capture* c = cap.Get()) c->save();
    else engine::Log::Warning("save button '" + gameObject()->name + "': no photo camera; nothing kept");
    // Comes after save, which reads the picture from the frame, and runs even when no camera is
    // set.
    if (engine::GameObject* frame = Khunghih.Get()) frame->SetActive(false);
}

}  // namespace salon
