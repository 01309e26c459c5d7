#!/usr/bin/env bash
# Prints, per fuzz target, the edges its corpus reaches in the functions that matter for it.
# Usage: scripts/fuzz-coverage.sh <target> <corpus folder>...   (after one smoke run built it)
set -euo pipefail
cd "$(dirname "$0")/.."

target=$1
shift
case "$target" in
  fuzz_ppd_parse | fuzz_ppd_vendor)
    functions='ParseRange|ParseJobNoteRest|ParseOpenUINUV|ValidateAgainstPCFilename|NUVPPD::Restore|PPDXControls::Restore|CommonGetForestList|Settings::Read\(DataStream|PPDXPopupControl::Rebuild|NUVPPD::Save|NUVPPD::NUVPPD\(Settings' ;;
  fuzz_restore_ppd)
    functions='RestorePPD|Settings::Read\(DataStream|NUVPPD::NUVPPD\(Settings|RebuildControl|PPDXControls::Restore|NUVPPD::Restore|PPDXPopupControl::PPDXPopupControl\(Settings' ;;
  fuzz_settings_rebuild)
    functions='RestorePPD|SavePPD|Settings::(Read\(DataStream|Save|Set\(|Remove|SetAttribute|FlattenInto|Unflatten|AddFlattened|AppendRuns|ReplaceInRun|Compact|Relink|SpreadKeys|CopyItems|operator=)|NUVPPD::NUVPPD\(Settings|RebuildControl|PPDXControls::Restore|NUVPPD::Restore|PPDXPopupControl::PPDXPopupControl\(Settings|Writer::' ;;
  fuzz_plist)
    functions='CFPropertyList(Reader|Writer|Base64)?.cpp' ;;
  fuzz_print_settings) functions='PMSessionFile.cpp' ;;
  fuzz_job_ticket) functions='JobTicketReader.cpp' ;;
  fuzz_strings) functions='CFBundleStringsFile.cpp' ;;
  fuzz_nib) functions='HINibDescription.cpp' ;;
  fuzz_resource_file) functions='CoreServices/Resources.cpp' ;;
  fuzz_server_description) functions='kcore/src/(ServerModel|Engine).cpp' ;;
  fuzz_server_client)
    functions='Parvanel/Source/|printer_info/Source/(PrinterInfoQuery|StatusRules|UI_PrinterInfo)|AppearanceText|Huevanta/Source/PDE/Server/' ;;
  fuzz_info_plist) functions='ReadInfo|BundleForFolder|RegisterPlugInTables|CFBundleGetValueForInfoDictionaryKey|CFBundleGetIdentifier' ;;
  fuzz_printer_list) functions='PropertyListFile.cpp' ;;
  *) echo "unknown target $target" >&2; exit 2 ;;
esac
# libFuzzer prints "COVERED_FUNC: hits: N edges: A/B name file:line" for each function; the
# pattern matches the name or the file.
ASAN_OPTIONS=detect_leaks=0 "build/fuzz/fuzz/$target" -runs=0 -print_coverage=1 "$@" 2>&1 |
  grep -E '^(UN)?COVERED_FUNC' | grep -E "$functions" | grep -v '/usr/' |
  python3 -c '
import re, sys
seen, covered, total = set(), 0, 0
for line in sys.stdin:
    m = re.match(r"\S+ hits: \d+ edges: (\d+)/(\d+) (.*) (\S+):\d+$", line.strip())
    if not m: continue
    name = re.sub(r"\(.*", "", m.group(3).replace("(anonymous namespace)::", ""))
    key = (m.group(3), m.group(4))
    if key in seen: continue
    seen.add(key)
    covered, total = covered + int(m.group(1)), total + int(m.group(2))
    print("%5s/%-4s %s (%s)" % (m.group(1), m.group(2), name, m.group(4).split("/")[-1]))
print("%5d/%-4d all of the above" % (covered, total))
'
