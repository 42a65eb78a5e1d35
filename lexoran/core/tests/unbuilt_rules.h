// The names of the curated configuration whose rules are not built yet, in byte order. A change
// that lands a rule takes its name off this list; the curated-set test checks that every
// configured name is either registered or here, and that nothing else is here.
#pragma once

#include <string_view>

namespace lexoran_core::testing {

inline constexpr std::string_view kUnbuiltRules[] = {
    "APart",
    "AWhile",
    "Addicting",
    "AfterLater",
    "AllIntentsAndPurposes",
    "AmountsFor",
    "AnA",
    "AndTheLike",
    "AnotherThinkComing",
    "ApartFrom",
    "BackInTheDay",
    "BehindTheScenes",
    "Cant",
    "CriteriaPhenomena",
    "DespiteItIs",
    "DespiteOf",
    "DidPast",
    "Didnt",
    "DisjointPrefixes",
    "FedUpWith",
    "FindFine",
    "GoSoFarAsTo",
    "LetsConfusion",
    "LongSentences",
    "NotOnlyInversion",
    "TheHowWhy",
    "ThesesThese",
    "ThingThink",
    "ThisTypeOfThing",
    "ThoughThought",
    "ToTo",
    "ToTwoToo",
    "ViciousCircle",
    "ViciousCircleOrCycle",
    "ViciousCycle",
    "Whereas",
};

}  // namespace lexoran_core::testing
