#!/usr/bin/env bash
# Test of tools/import-mdb.sh with stand-ins for mdb-tables and mdb-export that answer from
# the demonstration catalog, pictures written as mdb-export's quoted hex. The exported
# folder must build a database whose pictures and texts read back unchanged.
#
#   test-import-mdb.sh SOURCE_DIR VZDIA_DB WORK_DIR
set -euo pipefail
source_dir=$1
vzdia_db=$2
work=$3
rm -rf "$work"
mkdir -p "$work/bin"

cat >"$work/bin/mdb-tables" <<'STUB'
#!/usr/bin/env bash
printf '%s\n' Panels_Steel Panels_Composite Frame_Fastener Sidelap_Fastener FastenerPattern_Steel \
  FastenerPattern_Composite SettingRestrictions SDI_RecSidelapSpacing PanelMoments \
  CityCostIndex DeckCosts MSysObjects
STUB
# A name with a comma, doubled quotes and a line break; one picture behind a header, one null.
head -n 1 "$source_dir/db/catalog/Frame_Fastener.csv" >"$work/Frame_Fastener.csv"
cat >>"$work/Frame_Fastener.csv" <<'ROWS'
1,"PAF, with ""quotes""",0.177,0.591,0.323,0.0295,0.0598,0.25,0.75,6.35,19.05,1,1,3,0,1,1,0.42,12,"56495AFFD8FFD9"
2,"Two
lines",0.157,0.472,0.323,0.0295,0.0598,0.125,0.375,3.175,9.525,10,1,3,0,1,1,0.36,12,
ROWS
cat >"$work/bin/mdb-export" <<STUB
#!/usr/bin/env bash
# mdb-export -b hex FILE TABLE
table=\${4:?}
if [ "\$table" = Frame_Fastener ]; then
  cat "$work/Frame_Fastener.csv"
else
  sed -E 's/"@file:[^"]*"/"FFD8FFD9"/g' "$source_dir/db/catalog/\$table.csv"
fi
STUB
chmod +x "$work/bin/"*

status=0
PATH="$work/bin:$PATH" bash "$source_dir/tools/import-mdb.sh" /dev/null "$work/out" || status=$?
[ "$status" -eq 3 ] || { echo "expected status 3 for a missing VW_VZC table, got $status"; exit 1; }
[ "$(wc -l <"$work/out/VZC_Correlation.csv")" -eq 1 ] || { echo "VZC_Correlation.csv is not empty"; exit 1; }

printf '[Data]\nkey=test-key\n' >"$work/database.conf"
"$vzdia_db" --schema "$work/out/schema.sql" --csv-dir "$work/out" --key-file "$work/database.conf" \
  --section Data --out "$work/Data.db"

query() { printf "PRAGMA key='test-key';\n.mode list\n%s;\n" "$1" | sqlcipher "$work/Data.db" | grep -v '^ok$'; }
[ "$(query "SELECT hex(Drawing) FROM Frame_Fastener WHERE ID = 1")" = 56495AFFD8FFD9 ] ||
  { echo "drawing of fastener 1 changed"; exit 1; }
[ "$(query "SELECT Name FROM Frame_Fastener WHERE ID = 1")" = 'PAF, with "quotes"' ] ||
  { echo "name of fastener 1 changed"; exit 1; }
[ "$(query "SELECT Drawing IS NULL FROM Frame_Fastener WHERE ID = 2")" = 1 ] ||
  { echo "null drawing of fastener 2 changed"; exit 1; }
[ "$(query "SELECT hex(DrawingMM) FROM FastenerPattern_Steel LIMIT 1")" = FFD8FFD9 ] ||
  { echo "pattern drawing changed"; exit 1; }
echo "import-mdb.sh: ok"
