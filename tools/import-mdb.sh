#!/usr/bin/env bash
# Converts a vendor's product database in Access format (Data.mdb) into the CSV sources the
# build turns into db/Data.db: one <Table>.csv per table in mdb-export's format, pictures as
# "0x" hex blobs, and the schema. Needs mdbtools (mdb-tables, mdb-export, mdb-queries).
#
#   tools/import-mdb.sh Data.mdb OUTDIR
#
# OUTDIR must be new or empty. Build with it in place of the demonstration catalog:
#   cmake -S . -B build -DVZDIA_CATALOG_DIR=$PWD/OUTDIR && cmake --build build
#
# The correlation values are read through VW_VZC. When the Access file holds VW_VZC as a
# saved query rather than a table, mdb-export cannot run it: the script then prints the
# query's SQL, writes an empty VZC_Correlation.csv and exits with status 3; export the
# query's rows (same column names) to OUTDIR/VZC_Correlation.csv with Access and build.
set -euo pipefail

usage() { echo "usage: $0 Data.mdb OUTDIR" >&2; exit 2; }
[ $# -eq 2 ] || usage
mdb=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
schema="$here/../db/catalog/schema.sql"

for tool in mdb-tables mdb-export; do
  command -v "$tool" >/dev/null || { echo "$0: $tool not found (install mdbtools)" >&2; exit 1; }
done
[ -r "$mdb" ] || { echo "$0: cannot read $mdb" >&2; exit 1; }
if [ -d "$out" ] && [ -n "$(ls -A "$out")" ]; then
  echo "$0: $out is not empty" >&2
  exit 1
fi
mkdir -p "$out"

tables=(Panels_Steel Panels_Composite Frame_Fastener Sidelap_Fastener FastenerPattern_Steel
        FastenerPattern_Composite SettingRestrictions SDI_RecSidelapSpacing PanelMoments
        CityCostIndex DeckCosts)

# Prefixes the hex of the blob columns with 0x, the form the database build reads. The awk
# program walks the CSV character by character, so quoted fields may hold commas, doubled
# quotes and line breaks.
mark_blobs() {
  awk -v blobs="$1" '
    BEGIN {
      n = split(blobs, list, ",")
      for (i = 1; i <= n; i++) blob[list[i]] = 1
      field = 1; fieldStart = 1; inQuote = 0
    }
    NR == 1 { print; next }
    {
      line = $0; result = ""
      for (i = 1; i <= length(line); i++) {
        c = substr(line, i, 1)
        if (fieldStart && (field in blob)) {
          if (c == "\"") { result = result c "0x"; inQuote = 1; fieldStart = 0; continue }
          if (c != ",") result = result "0x"
        }
        fieldStart = 0
        if (c == "\"") inQuote = !inQuote
        else if (c == "," && !inQuote) { field++; fieldStart = 1 }
        result = result c
      }
      print result
      if (!inQuote) { field = 1; fieldStart = 1 }
    }'
}

# 1-based positions of the blob columns in a header line.
blob_columns() {
  echo "$1" | tr -d '"\r' | tr ',' '\n' | { grep -n -x -E 'Drawing|DrawingMM' || true; } |
    cut -d: -f1 | paste -sd, -
}

export_table() {
  local table=$1 file=$2 raw
  raw=$(mktemp)
  mdb-export -b hex "$mdb" "$table" >"$raw"
  mark_blobs "$(blob_columns "$(sed -n 1p "$raw")")" <"$raw" >"$file"
  rm -f "$raw"
  echo "$table: $(($(wc -l <"$file") - 1)) lines"
}

available=$(mdb-tables -1 "$mdb")
missing=0
for table in "${tables[@]}"; do
  if grep -qx "$table" <<<"$available"; then
    export_table "$table" "$out/$table.csv"
  else
    echo "$0: no table $table in $mdb" >&2
    missing=1
  fi
done

status=0
if grep -qx VW_VZC <<<"$available"; then
  export_table VW_VZC "$out/VZC_Correlation.csv"
else
  echo "FrameFastener_ID,Panel_ID,InterlockingPanels,SidelapFastener_ID,PanelThicknessGauge,SupportThicknessFrom,SupportThicknessTo,SupportThicknessFromMM,SupportThicknessToMM,Pattern_PanelWidth,Pattern_NumFasteners,MinSpan,Q_f,Q_s,CorrelationFactor,NomTensileResistance,MinSidelapSpacing" \
    >"$out/VZC_Correlation.csv"
  echo "$0: VW_VZC is not a table of $mdb; export its rows to $out/VZC_Correlation.csv." >&2
  if command -v mdb-queries >/dev/null; then
    echo "Its SQL:" >&2
    mdb-queries "$mdb" VW_VZC >&2 || true
  fi
  status=3
fi

cp "$schema" "$out/schema.sql"
[ "$missing" -eq 0 ] || exit 1
exit "$status"
