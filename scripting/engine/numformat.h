#pragma once
// Numbers as the script library writes them: the program's number formats, "." as
// decimal separator and "," between thousands whatever the locale, halves rounded
// away from zero.
#include "foundation/numformat.h"

namespace kastro::script {

using kastro::FloatExponent;
using kastro::FloatFixed;
using kastro::FloatGeneral;
using kastro::FloatToStrF;
using kastro::FormatArg;
using kastro::FormatFloatMask;
using kastro::FormatText;

} // namespace kastro::script
