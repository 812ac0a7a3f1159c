// The page's: its words are in its script and given to the catalogue as it
// starts (catalogue.h's SupplyWords), so its program holds none.
#include "catalogue_tables.h"

namespace face::tables {

const std::string_view* const kTranslations[] = {nullptr, nullptr, nullptr, nullptr, nullptr,
                                                 nullptr, nullptr, nullptr, nullptr};

} // namespace face::tables
