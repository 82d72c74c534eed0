/*
 * Tells whether a known window width is below the narrow-layout breakpoint.
 */
#include "responsive.h"

#include <cmath>

bool isMobile(double width) {
    return std::isfinite(width) && width > 0 && width < kMobileBreakpoint;
}
