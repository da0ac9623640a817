#!/usr/bin/env bash
# Every catalogue of po/LINGUAS passes msgfmt --check (its header, its plural
# forms, the {name} places of each translation), and says how much of the
# game it translates. A catalogue that is behind the template is not an error
# here (its new texts show in English); po.template says so.
set -euo pipefail
po="$(cd "$(dirname "$0")/../../po" && pwd)"
command -v msgfmt >/dev/null || { echo "SKIPPED: msgfmt is missing (Debian package gettext)"; exit 77; }
status=0
for code in $(sed 's/#.*//' "$po/LINGUAS"); do
  if ! report=$(LC_ALL=C.UTF-8 msgfmt --check --statistics -o /dev/null "$po/$code.po" 2>&1); then
    echo "FAILED: po/$code.po: $report" >&2
    status=1
  else
    echo "po/$code.po: $report"
  fi
done
exit $status
