#!/usr/bin/env bash
# The print switch of the real program against a print system of its own: a
# private print daemon in a scratch folder with one queue, the default one.
# A job the queue takes ends with exit code 0 and the script's pages in the
# spool; a queue that refuses jobs, and an lp that refuses, end with the
# message box and exit code 4. Skipped (77) only where no print daemon is
# installed: nothing here needs the machine's own. One that is slow to come
# up (a loaded machine) is waited for.
set -euo pipefail
source "$(dirname "$0")/../../support/xvfb_narumo.sh"
narumo_workspace "$1"

cupsd=$(command -v cupsd || echo /usr/sbin/cupsd)
lpadmin=$(command -v lpadmin || echo /usr/sbin/lpadmin)
cupsreject=$(command -v cupsreject || echo /usr/sbin/cupsreject)
cupsaccept=$(command -v cupsaccept || echo /usr/sbin/cupsaccept)
if [ ! -x "$cupsd" ] || [ ! -x "$lpadmin" ] || [ ! -x "$cupsreject" ] || [ ! -x "$cupsaccept" ] \
  || ! command -v lp > /dev/null; then
  echo "SKIP: no print daemon (cupsd, lpadmin, cupsreject, cupsaccept, lp) installed"
  exit 77
fi

# The daemon's folders, short enough for a socket path.
cups=$(mktemp -d /tmp/narumo-cups.XXXXXX)
daemon=
# Runs under set -e as the script ends: a daemon that ends on the signal
# (status 143) or has ended already must not turn the result into a failure.
finish() {
  if [ -n "$daemon" ]; then
    kill "$daemon" 2> /dev/null || true
    wait "$daemon" 2> /dev/null || true
  fi
  rm -rf "$cups" "$work"
}
trap finish EXIT
mkdir -p "$cups"/{etc,state,cache,spool,tmp,log} "$work/tmp"
mkdir -m 700 "$work/runtime"
cat > "$cups/etc/cupsd.conf" << EOF
Listen $cups/socket
LogLevel warn
WebInterface No
Browsing No
PreserveJobFiles Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat > "$cups/etc/cups-files.conf" << EOF
ServerRoot $cups/etc
StateDir $cups/state
CacheDir $cups/cache
RequestRoot $cups/spool
TempDir $cups/tmp
ErrorLog $cups/log/error_log
AccessLog $cups/log/access_log
PageLog $cups/log/page_log
FileDevice Yes
EOF
"$cupsd" -f -c "$cups/etc/cupsd.conf" -s "$cups/etc/cups-files.conf" > "$cups/log/daemon" 2>&1 &
daemon=$!
export CUPS_SERVER=$cups/socket
# Waited for as long as it runs (up to two minutes): under the parallel
# test run it can take many seconds to answer.
for _ in $(seq 600); do
  lpstat -r > /dev/null 2>&1 && break
  kill -0 "$daemon" 2> /dev/null || break
  sleep 0.2
done
# Queues that pass jobs on as they come and keep them in the spool; the
# first is the default.
if ! lpstat -r > /dev/null 2>&1 || ! "$lpadmin" -p narumo-test -E -v file:///dev/null 2> "$cups/log/lpadmin" \
  || ! "$lpadmin" -p narumo-other -E -v file:///dev/null 2>> "$cups/log/lpadmin" \
  || ! "$lpadmin" -d narumo-test; then
  echo "FAIL: the private print daemon did not come up" >&2
  cat "$cups/log/"* >&2 || true
  exit 1
fi

printf '@wmode(47)\r\n\x82\xa0\x82\xa2\x82\xa4\r\n@bar 2\r\n' > "$work/song.wrd"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Runs "Narumo /p song.wrd" as a user would, with the environment
# settings given (NAME=value ...), answering the message box if one comes;
# prints the exit code, and whether a box came, as "code box".
print_run() {
  narumo_xvfb_run bash -c '
    unset QT_QPA_PLATFORM
    # Where the program keeps its print file: checked empty after each run.
    env TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/runtime" "$@" \
      "$work/Narumo" /p "$work/song.wrd" -platform xcb 2> "$work/stderr" &
    pid=$!
    box=no
    for _ in $(seq 100); do
      kill -0 "$pid" 2> /dev/null || break
      window=$(xdotool search --onlyvisible --name "^Narumo$" 2> /dev/null | head -1 || true)
      if [ -n "$window" ]; then
        box=yes
        sleep 0.3
        xdotool windowfocus --sync "$window" key Return 2> /dev/null || true
      fi
      sleep 0.2
    done
    if kill -0 "$pid" 2> /dev/null; then kill "$pid"; echo "hung no"; exit; fi
    set +e
    wait "$pid"
    echo "$? $box"
  ' print_run "$@"
}

jobs_in_spool() { find "$cups/spool" -type f -name 'd*' | wc -l; }

# Taken: no box, exit code 0, and one job with the script's text in it.
result=$(print_run)
[ "$result" = "0 no" ] || fail "accepted job: '$result' (want '0 no'); $(cat "$work/stderr")"
[ "$(jobs_in_spool)" = 1 ] || fail "$(jobs_in_spool) jobs in the spool (want 1)"
job=$(find "$cups/spool" -type f -name 'd*' | sort | tail -1)
if [ -z "$job" ]; then
  fail "no job in the spool"
elif command -v pdftotext > /dev/null; then
  text=$(pdftotext -layout -enc UTF-8 "$job" - 2> /dev/null)
  for line in '@wmode(47)' 'あいう' '@bar 2'; do
    grep -qF -- "$line" <<< "$text" || fail "the job lacks '$line'"
  done
fi
[ -z "$(ls -A "$work/tmp")" ] || fail "left behind: $(ls -A "$work/tmp")"

# The queue refuses: the box, exit code 4, the print system's words on
# standard error, and no job.
before=$(jobs_in_spool)
"$cupsreject" narumo-test
result=$(print_run)
[ "$result" = "4 yes" ] || fail "refused job: '$result' (want '4 yes')"
grep -q 'not accepting jobs' "$work/stderr" || fail "no reason on standard error: $(cat "$work/stderr")"
[ "$(jobs_in_spool)" = "$before" ] || fail "a refused job reached the spool"
[ -z "$(ls -A "$work/tmp")" ] || fail "left behind: $(ls -A "$work/tmp")"
"$cupsaccept" narumo-test

# An lp of our own, found on the path as the real one is: it refuses, and it
# is handed the user's own default queue (PRINTER) when one is set.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s/lp-arguments"\necho "lp: Forbidden" >&2\nexit 1\n' "$work" > "$work/bin/lp"
chmod +x "$work/bin/lp"
result=$(print_run PATH="$work/bin:$PATH")
[ "$result" = "4 yes" ] || fail "lp refusing: '$result' (want '4 yes')"
[ "$(head -2 "$work/lp-arguments" | tr '\n' ' ')" = "-d narumo-test " ] || fail "lp was given: $(cat "$work/lp-arguments")"
[ -z "$(ls -A "$work/tmp")" ] || fail "left behind: $(ls -A "$work/tmp")"
print_run PATH="$work/bin:$PATH" PRINTER=narumo-other > /dev/null
[ "$(head -2 "$work/lp-arguments" | tr '\n' ' ')" = "-d narumo-other " ] || fail "lp was given: $(cat "$work/lp-arguments")"

# Without lp, the toolkit's printer prints as it always did.
before=$(jobs_in_spool)
mkdir -p "$work/no-lp"
result=$(print_run PATH="$work/no-lp")
[ "$result" = "0 no" ] || fail "without lp: '$result' (want '0 no'); $(cat "$work/stderr")"
[ "$(jobs_in_spool)" -gt "$before" ] || fail "without lp, no job reached the spool"

[ "$failures" -eq 0 ] || exit 1
echo "5 passed, 0 failed"
