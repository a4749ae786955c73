#!/usr/bin/env bash
# Runs a Windows program under wine (64-bit), quietly, in the project's own
# wine prefix so the user's is left alone. CTest uses it for the Windows tests.
# Debian puts no wine64 on PATH; its loader lives in /usr/lib/wine.
export WINEDEBUG=-all
export WINEPREFIX=${ULVARIM_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/ulvarim-wine}
# No Mono or Gecko prompts; text between Linux and Windows as UTF-8.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
export LC_ALL=C.UTF-8
mkdir -p "$WINEPREFIX"
# A new prefix boots once (20 to 30 s), whoever comes first; the others wait.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  (
    flock 9
    [ -f "$WINEPREFIX/system.reg" ] || /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
    /usr/lib/wine/wineserver -w
  ) 9>"$WINEPREFIX.trava"
fi
exec /usr/lib/wine/wine64 "$@"
