#pragma once

// Where each generated sound lands in the asset tree, without the ".ogg": the generator writes
// these, the game loads them, the tests check them.
namespace salon::sounds {

inline constexpr const char* kMusicSalon = "sounds/music_salon";
inline constexpr const char* kMusicHome = "sounds/music_home";
inline constexpr const char* kJingle = "sounds/jingle";

inline constexpr const char* kClick = "sounds/click";
inline constexpr const char* kComb = "sounds/comb";
inline constexpr const char* kSnip = "sounds/snip";
inline constexpr const char* kShutter = "sounds/shutter";
inline constexpr const char* kPhotoSaved = "sounds/photo_saved";
inline constexpr const char* kPhotoNotSaved = "sounds/photo_not_saved";
inline constexpr const char* kGateWrong = "sounds/gate_wrong";

inline constexpr const char* kShower = "sounds/shower";
inline constexpr const char* kDryer = "sounds/dryer";
inline constexpr const char* kSpray = "sounds/spray";
inline constexpr const char* kPour = "sounds/pour";
inline constexpr const char* kDrop = "sounds/drop";
inline constexpr const char* kFoam = "sounds/foam";
inline constexpr const char* kRinse = "sounds/rinse";

inline constexpr const char* kDoneChime = "sounds/done_chime";
inline constexpr const char* kDoneSparkle = "sounds/done_sparkle";
inline constexpr const char* kDoneHarp = "sounds/done_harp";
inline constexpr const char* kDoneTada = "sounds/done_tada";
inline constexpr const char* kFinish = "sounds/finish";
inline constexpr const char* kChecklist = "sounds/checklist";
inline constexpr const char* kLevelStart = "sounds/level_start";

inline constexpr const char* kVoiceOoh = "sounds/voice_ooh";
inline constexpr const char* kVoiceGiggle = "sounds/voice_giggle";
inline constexpr const char* kVoiceYay = "sounds/voice_yay";
inline constexpr const char* kVoiceWow = "sounds/voice_wow";
// Short happy answers to one change of her hair, a few so they vary.
inline constexpr const char* kVoiceHehe = "sounds/voice_hehe";
inline constexpr const char* kVoiceHee = "sounds/voice_hee";
inline constexpr const char* kTwinkle = "sounds/twinkle";
inline constexpr const char* kEat = "sounds/eat";
inline constexpr const char* kDrink = "sounds/drink";

}  // namespace salon::sounds
