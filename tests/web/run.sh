#!/usr/bin/env bash
# The web page's end-to-end tests in headless Chromium, then a few of them in
# Firefox ESR and WebKitGTK (tests/web/engines.js): installs the browser
# drivers (playwright-core and puppeteer-core, locked by package-lock.json;
# they drive the system's browsers and download none) when they are missing,
# then runs them against the built page. Builds nothing.
#
#   tests/web/run.sh [PAGE_FOLDER]     (default build/web/page)
#   E2E_ONLY="name ..." runs only those Chromium scenarios ("engines" for the
#   other engines' run); ENGINES="firefox webkit" chooses the other engines.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
page=${1:-$root/build/web/page}
[ -f "$page/vennix.js" ] || { echo "web e2e: no page in $page (build the web preset)" >&2; exit 2; }
if [ ! -f "$here/node_modules/playwright-core/package.json" ] ||
   [ ! -f "$here/node_modules/puppeteer-core/package.json" ]; then
  (cd "$here" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
status=0
only=" ${E2E_ONLY:-} "
if [ -z "${E2E_ONLY:-}" ] || [ "$only" != " engines " ]; then
  node "$here/e2e.js" "$page" || status=1
fi
if [ -z "${E2E_ONLY:-}" ] || [[ $only == *" engines "* ]]; then
  node "$here/engines.js" "$page" || status=1
fi
exit $status
