#include "DisplayBackend.h"


namespace BPrivate {


DisplayBackend::~DisplayBackend()
{
}


}	// namespace BPrivate
