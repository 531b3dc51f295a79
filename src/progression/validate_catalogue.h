#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rr {

/// Tells whether a car template exists for this car id (the templates are checked by their owner).
using CarTemplateCheck = std::function<bool(std::string_view carId)>;

// Checks the three catalogue files of the running engine's assets and appends one line per problem,
// "<file>: <member>: <what>", to problems. Checked: each file exists and is valid JSON of the
// expected shape; every record has every member with the right type and a non-empty id; ids are
// unique within each list; each car has six ladders, each with at least one step, the first free;
// currencies name an asset under "Settings/Currencies/"; cup distances rise from bronze to gold;
// every localisation key exists in every language table; each of the six upgrade categories has its
// texts; and, when hasCarTemplate is given, every car has a template. Returns true when nothing was
// found. Never throws; the game keeps running whatever the files hold.
bool ValidateCatalogue(std::vector<std::string>& problems, const CarTemplateCheck& hasCarTemplate = {});

}  // namespace rr
