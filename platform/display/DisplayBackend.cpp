// SPDX-License-Identifier: MIT
#include "DisplayBackend.h"


namespace BPrivate {


DisplayBackend::~DisplayBackend()
{
}


} // namespace BPrivate
