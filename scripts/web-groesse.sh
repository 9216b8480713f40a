#!/bin/sh

# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What the browser's Rechnolo weighs: the site's files together, as they lie and each compressed
# with gzip -9 (as a server would send them), and the one file.
#   web-groesse.sh OUTDIR   (scripts/build-web.py's OUTDIR)
set -eu
aus=$1
roh=0 gz=0
for datei in "$aus"/site/*; do
    roh=$((roh + $(wc -c <"$datei")))
    gz=$((gz + $(gzip -9 -c "$datei" | wc -c)))
done
echo "Seite: $roh Bytes, mit gzip -9 $gz Bytes"
for eine in rechnolo.html rechnolo-lehrkraft.html; do
    echo "Eine Datei $eine: $(wc -c <"$aus/$eine") Bytes, mit gzip -9 $(gzip -9 -c "$aus/$eine" | wc -c) Bytes"
done
