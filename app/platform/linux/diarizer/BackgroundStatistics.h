// Made by tools/diarizer (make_diarizer_statistics) from 389 windows of espeak-ng voices; do not edit.
#pragma once

#include "platform/linux/diarizer/VoiceFeatures.h"

namespace quillmore::diarizer {

inline constexpr Features backgroundMean = {
    -1.85217f, -1.04789f, 4.22182f, -1.97378f, -1.19269f, -0.0282106f, -3.52920f, 0.346116f,
    -0.789396f, 0.796175f, -0.332548f, -0.379394f, 0.364211f, 0.138195f, -0.396660f, 0.174839f,
    0.00791909f, -0.165409f, -0.262482f, -0.102762f, 8.88671f, 4.37604f, 5.63897f, 3.96974f,
    3.35734f, 3.75987f, 3.55278f, 2.71979f, 2.39185f, 2.17487f, 1.98253f, 1.90943f,
    1.79309f, 1.54374f, 1.54564f, 1.37662f, 1.25095f, 1.16475f, 1.12720f, 1.14460f,
};
inline constexpr Features backgroundSpread = {
    3.64387f, 2.22611f, 1.87717f, 2.22800f, 1.64219f, 1.54272f, 1.64768f, 1.53258f,
    1.04912f, 0.779826f, 0.845500f, 0.999127f, 0.707826f, 0.648172f, 0.935439f, 0.805348f,
    0.493160f, 0.528794f, 0.465038f, 0.645012f, 2.57470f, 0.839469f, 1.29718f, 0.813016f,
    0.739219f, 0.905173f, 0.827527f, 0.578535f, 0.656176f, 0.579659f, 0.460412f, 0.477850f,
    0.503598f, 0.377745f, 0.417954f, 0.360126f, 0.393071f, 0.301271f, 0.365297f, 0.397385f,
};

}  // namespace quillmore::diarizer
