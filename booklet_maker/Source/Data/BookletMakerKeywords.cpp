// The PPD keywords the booklet maker bundle knows.
#include "BookletMakerKeywords.h"

char const kBookletMarginKeyword[] = "*NVBookMargin";

char const kWithConvUnitsFlag[] = "WithConvUnits";
char const kImageUnitKeyword[] = "*NVImageUnit";
