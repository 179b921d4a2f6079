#!/usr/bin/env bash
# Builds the till and starts it on a demo installation in build/bin.
set -euo pipefail
cd "$(dirname "$0")/.."

PIN1=1111
PIN2=2222
MASTERCODE=12345678

bash scripts/pakete.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Only the two programs and their pictures; the tests and benchmarks are built by scripts/test.sh.
cmake --build build -j"$(nproc)" --target pelde pelde-einrichten pelde_ressourcen

if [ ! -f build/bin/asql.db ]; then
  # No printer needed for the demo: documents land as PDF files.
  mkdir -p build/demo-drucke
  build/bin/pelde-einrichten build/bin --demo --mitarbeiter Demo \
    --pin1 "$PIN1" --pin2 "$PIN2" --mastercode "$MASTERCODE" \
    --druckordner "$PWD/build/demo-drucke"
fi

cat <<TEXT
Demo-Installation: build/bin (Ausdrucke als PDF in build/demo-drucke)
Anmeldung mit Code $PIN1, zweiter Code $PIN2, Mastercode $MASTERCODE
TEXT

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Keine Anzeige: DISPLAY ist nicht gesetzt (z. B. 'Xvfb :5 &' und DISPLAY=:5)." >&2
  exit 1
fi
exec build/bin/pelde
