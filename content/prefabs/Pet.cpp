/*
 * Builds a bird from three sprites on a small bone tree, registers three looping clips and starts
 * the first. Head and Wing hang from Body, so a clip that moves Body carries them along. The
 * finished figure is then handed to RandomeSpineAnim.
 */
#include "content/prefabs/Pet.hpp"

#include "game/character/RandomeSpineAnim.hpp"
#include "platform/anim/SkeletonAnimation.hpp"

namespace salon::content {

engine::SkeletonAnimation* MakePet(SceneBuilder& b, const PetConfig& config) {
    using engine::AnimationClip;
    engine::GameObject* pet = b.Object("Pet", nullptr, config.at);
    // Mirroring the root leaves the bone offsets and clip keys the same for both directions.
    if (config.facesLeft) pet->transform()->SetLocalScale({-1, 1, 1});
    auto* figure = pet->AddComponent<engine::SkeletonAnimation>();
    // Body is placed from the pet's origin, the others from Body: the head's pivot is 0.27 + 0.16
    // = 0.43 above the feet.
    constexpr engine::Vector3 kBody{0, 0.27f, 0}, kHead{0.16f, 0.16f, 0}, kWing{-0.05f, 0.04f, 0};
    // Back to front: body, head, wing over the body.
    b.Picture(figure->AddBone("Body", "", kBody)->gameObject(), "fx/bird_body", config.layer, config.order);
    b.Picture(figure->AddBone("Head", "Body", kHead)->gameObject(), "fx/bird_head", config.layer, config.order + 1);
    b.Picture(figure->AddBone("Wing", "Body", kWing)->gameObject(), "fx/bird_wing", config.layer, config.order + 2);

    figure->AddAnimation(AnimationClip::Builder("1")
                             .Rotation("Head", {{0, 0}, {0.3f, 14}, {0.9f, 14}, {1.2f, -10}, {1.7f, -10}, {2.0f, 0}})
                             .Loop()
                             .Build());
    // Two wing beats end at 0.48 s; the key at 2.0 holds the wing still until then.
    figure->AddAnimation(AnimationClip::Builder("2")
                             .Rotation("Wing", {{0, 0}, {0.12f, 40}, {0.24f, 0}, {0.36f, 40}, {0.48f, 0}, {2.0f, 0}})
                             .Rotation("Head", {{0, 0}, {0.2f, 8}, {0.5f, 0}})
                             .Loop()
                             .Build());
    // Position keys are whole local positions, not offsets, so each hop rises from 0.27 to 0.45.
    // Starting and ending at kBody lets the loop repeat without a jump.
    figure->AddAnimation(AnimationClip::Builder("3")
                             .Position("Body", {{0, kBody}, {0.15f, {0.05f, 0.45f, 0}}, {0.3f, kBody}, {0.45f, {0.1f, 0.45f, 0}},
                                                {0.6f, kBody}, {2.0f, kBody}})
                             .Rotation("Wing", {{0, 0}, {0.15f, 30}, {0.3f, 0}, {0.45f, 30}, {0.6f, 0}})
                             .Loop()
                             .Build());
    figure->SetAnimation("1", true);
    pet->AddComponent<RandomeSpineAnim>()->animation = figure;
    return figure;
}

}  // namespace salon::content
