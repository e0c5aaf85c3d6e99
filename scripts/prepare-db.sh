#!/usr/bin/env bash
# Builds the material catalogue and registers the ODBC driver (filled in with
# the material database).
set -euo pipefail
