#!/usr/bin/env bash
# Validates glTF files with the Khronos validator (npm package gltf-validator), installed on first
# use into tools/gltf-validator inside the checkout, never globally.
# Usage: validate_gltf.sh FILE.gltf...   Exit 0 when no file has an error, 1 otherwise, 3 when
# node or npm is missing.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
prefix="$(cd "$here/.." && pwd)/gltf-validator"

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    echo "validate_gltf: node and npm are needed" >&2
    exit 3
fi
if [ ! -f "$prefix/node_modules/gltf-validator/package.json" ]; then
    # The version is pinned by the package.json and package-lock.json kept beside it.
    npm ci --silent --no-audit --no-fund --prefix "$prefix" >&2
fi
NODE_PATH="$prefix/node_modules" exec node "$here/validate_gltf.js" "$@"
