#!/bin/sh
# The verification document as a checking engineer reads it: from the text of the PDF alone,
# every difference in per cent of the published example is computed again from the printed
# published and program values and must agree with the printed one and lie within the printed
# tolerance; every step worked by hand must equal the program's value beside it.
#   CheckVerificationPdf.sh PDFTOTEXT FILE.pdf
set -eu
text=$("$1" -layout -enc UTF-8 "$2" - | tr ',' '.')
printf '%s\n' "$text" | awk '
  function abs(x) { return x < 0 ? -x : x }
  # A comparison row: name, published, program, difference, "%".
  $NF == "%" && NF >= 5 && $(NF-1) ~ /^[-+][0-9.]+$/ && $(NF-2) ~ /^[0-9.]+$/ && $(NF-3) ~ /^[0-9.]+$/ {
    published = $(NF-3); program = $(NF-2); printed = $(NF-1) + 0
    again = (program - published) / published * 100
    # The program value is printed with one digit more than the published one.
    if (abs(again - printed) > 0.02) { print "difference of " $1 ": printed " printed ", again " again; bad = 1 }
    rows++; diffs[rows] = printed
  }
  /±[0-9.]+ %/ { match($0, /±[0-9.]+/); tolerance = substr($0, RSTART + 2, RLENGTH - 2) + 0 }
  # A step worked by hand: a formula with "=", its arithmetic, the result and the program value.
  /^ *(Sf|Ss|λ|B|Sni|Sne|Snc|Sn|S|G′) = / && $NF ~ /^[0-9.]+$/ && $(NF-1) ~ /^[0-9.]+$/ {
    steps++
    if ($NF != $(NF-1)) { print "by hand " $(NF-1) " but the program " $NF ": " $0; bad = 1 }
  }
  END {
    if (rows != 7) { print "expected 7 compared values, found " rows + 0; bad = 1 }
    if (tolerance <= 0) { print "no tolerance printed"; bad = 1 }
    for (i = 1; i <= rows; i++) if (abs(diffs[i]) > tolerance) { print "row " i " beyond the tolerance"; bad = 1 }
    if (steps < 16) { print "expected the steps of both examples worked by hand, found " steps + 0; bad = 1 }
    if (!bad) print rows " values within ±" tolerance " %, " steps " steps by hand agree"
    exit bad
  }'
