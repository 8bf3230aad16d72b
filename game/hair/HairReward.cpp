/*
 * Answers a hair change with a sparkle copied from a template and one random clip. The sparkle
 * keeps no state, so each change gets its own. The sound depends on the time and index stored from
 * the last one, which hold back a clip that follows too soon and a direct repeat.
 */
#include "game/hair/HairReward.hpp"

#include "game/hair/HairComponent.hpp"
#include "game/hair/LockPoint.hpp"
#include "game/sound/SoundGate.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/tween/Tween.hpp"

namespace salon {

void HairReward::HairChanged(HairComponent& piece, HairChange) {
    Sparkle_(piece);
    Sound_();
}

void HairReward::Sparkle_(HairComponent& piece) {
    engine::GameObject* shape = sparkle.Get();
    if (!shape) return;
    const auto at = LockPoint(piece);
    const engine::Vector3 from = piece.transform()->position();
    const engine::Vector3 where = at ? engine::Vector3{at->x, at->y, from.z} : from;
    engine::GameObject* copy = world().Instantiate(*shape, where, 0);
    const engine::Vector3 full = shape->transform()->localScale();
    copy->transform()->SetLocalScale(full * 0.3f);
    copy->SetActive(true);
    engine::Tween::Scale(copy->transform(), full, kPopSeconds).SetEase(engine::Ease::OutBack);
    world().Destroy(copy, kSparkleSeconds);
}

void HairReward::Sound_() {
    const double now = world().time().time;
    // The gap runs from the last sound let through, not from the last change: with changes at 0,
    // 0.2 and 0.4 seconds, the first and third sound.
    if (clips.empty() || (lastSoundAt_ >= 0 && now - lastSoundAt_ < kOneSoundSeconds)) return;
    lastSoundAt_ = now;
    const int n = static_cast<int>(clips.size());
    int pick = 0;
    if (n > 1) {
        // One of the others: never the clip just heard.
        pick = world().RandomRange(0, lastClip_ < 0 ? n : n - 1);
        // With 4 clips and clip 1 last, the draw is 0 to 2; 1 and 2 shift to 2 and 3, so 1 is
        // skipped.
        if (lastClip_ >= 0 && pick >= lastClip_) ++pick;
    }
    lastClip_ = pick;
    SoundGate::Play(gameObject()->GetComponent<engine::AudioSource>(), clips[static_cast<size_t>(pick)], 1.0f, false);
}

}  // namespace salon
