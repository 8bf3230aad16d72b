/*
 * Runs the shampoo pour through methods that can be called by name: ShowBotdaugoi for each drop,
 * then Done, which sends the bottle home and schedules Next to enable the lather area.
 */
#include "game/washing/Daugoi.hpp"

#include "game/washing/ShowBubble.hpp"
#include "platform/core/Log.hpp"

namespace salon {

const engine::MethodTable& Daugoi::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<Daugoi>({
        {"ShowBotdaugoi", &Daugoi::ShowBotdaugoi},
        {"Done", &Daugoi::Done},
        {"Next", &Daugoi::Next},
        {"PlayAudioEffShow", &Daugoi::PlayAudioEffShow},
        {"PlayAudioEffTaobot", &Daugoi::PlayAudioEffTaobot},
    });
    return table;
}

void Daugoi::ShowBotdaugoi() { ShowNextDrop_(Giotdaugoi); }

void Daugoi::Done() {
    EndPour_();
    // With a TweenManager the slide home starts after 1 second, so it is already under way when
    // Next runs at 2.
    Invoke(&Daugoi::Next, kNextDelay);
}

void Daugoi::Next() {
    if (auto* lather = ShowBubbleActive.Get()) lather->SetEnabled(true);
    else engine::Log::Error("shampoo '" + gameObject()->name + "': no lather area to switch on; the washing stops here");
}

}  // namespace salon
