// ParseConstraintLine: reads one constraint or requires line into a constraint store.
#pragma once

class ConstraintForest;
class CStringSoup;
class PPDStream;
class PPDX;
class PPDXErrorObj;

// Parses the rest of a constraint line (after its keyword and colon), interns its four
// texts in soup and stores the entry in forest; null, or a new error 36 for the caller.
PPDXErrorObj* ParseConstraintLine(PPDX& document, PPDStream& line, CStringSoup& soup, ConstraintForest& forest);
