#!/usr/bin/env bash
# qmllint.sh QMLLINT IMPORT_DIR:... QRC:... FILE...: lint the module's QML files; fails on any warning.
set -uo pipefail
qmllint=$1; imports=$2; qrcs=$3; shift 3
args=(--bare)
IFS=':' read -ra dirs <<<"$imports"
for d in "${dirs[@]}"; do args+=(-I "$d"); done
IFS=':' read -ra files <<<"$qrcs"
for q in "${files[@]}"; do args+=(--resource "$q"); done
# Unqualified access, unresolved imports and types, required properties, signal handler parameters
# are errors (qmllint's "warning" level fails the run). Left as information:
#  --type, --property: Qt 6.4's qmltypes leave the base classes of types from other libraries and
#    several of Qt's own value types (date, locale) unknown, so every such access is flagged.
#  --deferred-property-id: an id inside a control's contentItem or background only makes that item
#    be created with the control, which the kit wants.
levels=(--unqualified warning --import warning --required warning --signal warning --alias warning
        --with warning --inheritance-cycle warning --deprecated warning
        --type info --property info --deferred-property-id info)
rc=0
strict=() pdf=()
for f in "$@"; do
  case "$f" in
    # QtQuick.Pdf's own qmltypes declare PdfStyle twice, an import warning in Qt's files.
    */PDFViewer.qml) pdf+=("$f") ;;
    *) strict+=("$f") ;;
  esac
done
"$qmllint" "${args[@]}" "${levels[@]}" "${strict[@]}" || rc=1
if [ ${#pdf[@]} -gt 0 ]; then
  "$qmllint" "${args[@]}" "${levels[@]}" --import info "${pdf[@]}" || rc=1
fi
exit "$rc"
