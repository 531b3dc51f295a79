#pragma once

#include <string>
#include <vector>

namespace rr {

/// Checks the car template of every car in the car catalogue ("Objects/Cars/<Id>.json" under the
/// running engine's assets) and appends one line per problem, "<file>: <member>: <what>": the file
/// exists and reads as a car template, and each upgrade kind has exactly the variants of the car's
/// catalogue ladder, in order and with the same ids ("Jeep_Engine_0", ...). Returns true when
/// nothing was found. A catalogue that does not load is reported as one problem.
bool ValidateCarTemplates(std::vector<std::string>& problems);

}  // namespace rr
