#!/bin/sh
# The verification document as a checking engineer reads it: from the text of the PDF alone,
# every difference in per cent of the published example is computed again from the printed
# published and program values and must agree with the printed one and lie within the printed
# tolerance; every step of the examples worked by hand must equal the program's value beside it;
# every step of the example zones worked by hand from their long report must show the
# difference that its two printed values give, within 0.5 % or the printed rounding.
#   CheckVerificationPdf.sh PDFTOTEXT FILE.pdf
set -eu
text=$("$1" -layout -enc UTF-8 "$2" - | tr ',' '.')
printf '%s\n' "$text" | awk '
  function abs(x) { return x < 0 ? -x : x }
  function number(x) { return x ~ /^[-+]?[0-9]+(\.[0-9]+)?$/ }
  function decimals(x) { return index(x, ".") ? length(x) - index(x, ".") : 0 }
  # The published comparison comes first and ends with its tolerance.
  !tolerance && $NF == "%" && NF >= 5 && $(NF-1) ~ /^[-+][0-9.]+$/ && $(NF-2) ~ /^[0-9.]+$/ && $(NF-3) ~ /^[0-9.]+$/ {
    published = $(NF-3); program = $(NF-2); printed = $(NF-1) + 0
    again = (program - published) / published * 100
    # The program value is printed with one digit more than the published one.
    if (abs(again - printed) > 0.02) { print "difference of " $1 ": printed " printed ", again " again; bad = 1 }
    rows++; diffs[rows] = printed
    next
  }
  !tolerance && /±[0-9.]+ %/ { match($0, /±[0-9.]+/); tolerance = substr($0, RSTART + 2, RLENGTH - 2) + 0; next }
  # A step of an example zone: ... by hand [unit] report [unit] difference %.
  tolerance && $NF == "%" && NF >= 4 && number($(NF-1)) {
    j = NF - 2
    if (!number($j)) j--
    report = $j; j--
    if (j > 0 && !number($j)) j--
    if (j < 1 || !number($j) || !number(report)) next
    hand = $j; printed = $(NF-1) + 0
    again = report != 0 ? (hand - report) / report * 100 : 0
    if (abs(again - printed) > 0.0051) { print "zone step " $1 ": printed " printed " %, again " again " %"; bad = 1 }
    rounding = 0.5 * 10 ^ -decimals(report) + 0.5 * 10 ^ -decimals(hand)
    allowed = abs(report) * 0.005 > rounding ? abs(report) * 0.005 : rounding
    if (abs(hand - report) > allowed * 1.0001) { print "zone step " $1 " beyond 0.5 % and the rounding: " hand " against " report; bad = 1 }
    zoneSteps++
    next
  }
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
    # Three zones: a steel deck with correlation data, one by the SDI equations alone and a
    # concrete-filled deck.
    if (zoneSteps < 55) { print "expected the steps of three example zones worked by hand, found " zoneSteps + 0; bad = 1 }
    if (!bad) print rows " values within ±" tolerance " %, " steps " steps by hand agree, " zoneSteps " steps of example zones agree"
    exit bad
  }'
