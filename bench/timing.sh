# Shared by the side-by-side benchmark scripts (sourced): wall time of one
# run, the median and the spread of a column of times, the ratio of two
# figures, and the benchmark's uninstall entries.
seconds() {  # command...: wall time of one run, its output dropped
  local a b
  a=$(date +%s.%N)
  "$@" >/dev/null 2>&1
  b=$(date +%s.%N)
  awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f\n", b - a }'
}
median() { sort -n | awk '{v[NR] = $1} END {printf "%.3f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
# The spread of a column of times, "min / median / max": a median from a
# loaded machine shows itself by a wide spread.
spread() { sort -n | awk '{v[NR] = $1} END {printf "%.3f / %.3f / %.3f", v[1], (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, v[NR]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# installer_entries N: a registry file (UTF-16 with its byte-order mark, for
# regedit) of N uninstall entries in the shape Windows Installer leaves, in
# the 32-bit view the program reads.
installer_entries() {
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    for i in $(seq 1 "$1"); do
      guid=$(printf '{%08X-1234-4321-ABCD-%012X}' "$i" "$((i * 7919))")
      printf '[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\%s]\r\n' "$guid"
      printf '"DisplayName"="ベンチ アプリ %04d"\r\n"DisplayVersion"="1.%d.0"\r\n"Publisher"="Bench, Inc."\r\n' "$i" "$i"
      printf '"InstallDate"="20240101"\r\n"InstallSource"="C:\\\\Setup\\\\%d\\\\"\r\n"InstallLocation"=""\r\n' "$i"
      printf '"EstimatedSize"=dword:%08x\r\n"Language"=dword:00000411\r\n"Version"=dword:01000000\r\n' "$((i * 37))"
      printf '"VersionMajor"=dword:00000001\r\n"VersionMinor"=dword:00000000\r\n"WindowsInstaller"=dword:00000001\r\n'
      printf '"ModifyPath"=hex(2):4d,00,73,00,69,00,45,00,78,00,65,00,63,00,2e,00,65,00,78,00,65,00,00,00\r\n'
      printf '"UninstallString"="MsiExec.exe /X%s"\r\n"HelpLink"="https://example.com/help"\r\n"URLInfoAbout"="https://example.com/"\r\n\r\n' "$guid"
    done
  } | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; }
}

# steady_cpus: while the benchmark runs, idle CPUs poll instead of halting
# (a request of 0 us wake-up latency held on /dev/cpu_dma_latency, which
# needs root). Each registry call of a program under Wine is a round trip
# to the wineserver; on a virtual machine whose CPUs halt when idle a round
# trip costs ~40 us instead of ~3 us, and whole runs swing between the two
# by a factor of five. DUZA_BENCH_SLEEPY_CPUS=1 leaves the CPUs alone.
steady_cpus() {
  steady_pid=
  if [ -z "${DUZA_BENCH_SLEEPY_CPUS:-}" ] && [ -w /dev/cpu_dma_latency ]; then
    python3 -c 'import os, struct, time
fd = os.open("/dev/cpu_dma_latency", os.O_WRONLY)
os.write(fd, struct.pack("i", 0))
time.sleep(86400)' &
    steady_pid=$!
    echo "idle CPUs poll while the benchmark runs (/dev/cpu_dma_latency 0)" >&2
  else
    echo "idle CPUs may halt: Wine's server round trips and so the figures swing" >&2
  fi
}

# private_prefix TAG: a fresh copy of the ready Wine prefix in a work folder
# ($work, with the prefix in $work/prefix) that goes at exit with its
# wineserver, with steady CPUs meanwhile. Needs $top, and
# tools/wine-env.sh sourced.
private_prefix() {
  bash "$top/tools/wine-prefix.sh" >&2
  work=$(mktemp -d "/tmp/duza-$1.XXXXXX")
  export WINEPREFIX="$work/prefix"
  steady_cpus
  trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"; [ -z "$steady_pid" ] || kill "$steady_pid" 2>/dev/null || true' EXIT
  cp -a "${DUZA_PREFIX_CACHE:-$top/build/wineprefix-template}" "$WINEPREFIX"
}
