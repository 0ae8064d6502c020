// The tree search DNAML+ asks for, answered by the DNAML engine (fastDNAml
// search, our own F84 likelihood): installed once at start-up.
#pragma once

#include "likelihood/DnamlEngine.h"
#include "likelihood/DnamlPlusSession.h"

namespace DnamlPlusSearch {

// The DNAML engine's options for one DNAML+ search request.
DnamlEngine::DnamlOptions OptionsFor(const DnamlPlus::SearchRequest &r);

DnamlPlus::SearchResult Search(const DnamlPlus::SearchRequest &r);
DnamlPlus::SearchResult Resampled(const DnamlPlus::SearchRequest &r, bool bBootstrap, std::int32_t lNumResample,
                                  Progress *progress);

// Installs Search and Resampled as DNAML+'s services.
void Install();

} // namespace DnamlPlusSearch
