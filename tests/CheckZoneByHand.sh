#!/bin/sh
# The build stops when a zone worked by hand disagrees with its long report: vzdia-manual
# accepts the warehouse's report text as the build writes it, and refuses it, naming the step,
# when one printed input or result is changed.
#   CheckZoneByHand.sh VZDIA-MANUAL VZDIA SOURCE_DIR REPORTS_DIR
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/reports"
printf '{{by-hand-zone warehouse A 1}}\n' > "$work/template.md"
run() {
  "$1" "$work/template.md" "$work/out.md" EN "$2" "$3" "$work/reports" 2> "$work/err"
}
cp "$4/warehouse.txt" "$work/reports/warehouse.txt"
if ! run "$@"; then
  echo "the report as the build writes it is refused:"; cat "$work/err"; exit 1
fi
grep -q '^| Sni = ' "$work/out.md" || { echo "no step Sni written"; exit 1; }
# A change of the report's text | the step the refusal names.
while IFS='|' read -r change step; do
  sed "$change" "$4/warehouse.txt" > "$work/reports/warehouse.txt"
  if cmp -s "$4/warehouse.txt" "$work/reports/warehouse.txt"; then
    echo "the report has no line for: $change"; exit 1
  fi
  if run "$@"; then echo "accepted a report with: $change"; exit 1; fi
  grep -qF "$step" "$work/err" || { echo "refused without naming $step:"; cat "$work/err"; exit 1; }
done <<'CASES'
s/Qf  *1923 lb (1.923 kip)/Qf    1953 lb (1.953 kip)/|Sne =
s/Interior panel strength  *1193 plf/Interior panel strength    1213 plf/|Sni =
s/Correlation factor  *1.020/Correlation factor    1.060/|Sn,VZC =
s/Shear stiffness G'  *14.1 kip\/in./Shear stiffness G'    14.4 kip\/in./|G′ =
s/Nominal uplift strength  *234 psf/Nominal uplift strength    240 psf/|Tn =
CASES
echo "the report as written passes; 5 changed reports are refused"
