# Sourced by the end-to-end scripts after e2e.sh: the registry hives and
# profiles of other users and of another Windows, built from the real hives
# of ../shared/realdata with python3-hivex (make_hive.py).
HIVES="${DUZA_REALDATA:-$E2E_TOP/../shared/realdata}/hives"
HIVE_BASE="$E2E_DIR/base.hive"
xz -dc "$HIVES/dfwinreg_NTUSER.DAT.xz" > "$HIVE_BASE"  # a small real hive; its user has Spotify

# A hive file $1 with the keys and values of standard input, one a line:
# "Key\Path" or "Key\Path<TAB>name<TAB>sz|expand|dword<TAB>value".
make_hive() { /usr/bin/python3 "$E2E_SUPPORT/make_hive.py" "$HIVE_BASE" "$1"; }

# A REG_EXPAND_SZ value in .reg form.
expand_sz() { python3 -c 'import sys; print(",".join("%02x" % b for b in (sys.argv[1] + "\0").encode("utf-16-le")))' "$1"; }
# A ProfileList entry in .reg form (for seed_reg64): SID, profile folder.
profile_reg() {
  printf '[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList\\%s]\n"ProfileImagePath"=hex(2):%s\n\n' \
    "$1" "$(expand_sz "$2")"
}

# Another Windows that is not running, under the folder $1 (its Windows
# folder is $1/Windows): its SOFTWARE hive with two views, installer data
# and three profiles (the system's, mika with the real hive, taro), its
# SYSTEM hive naming it OLD-PC in the control set it starts with. $2 adds
# lines to its SOFTWARE hive.
build_offline_windows() {
  local config="$1/Windows/System32/config" T=$'\t'
  local uninstall='Microsoft\Windows\CurrentVersion\Uninstall'
  mkdir -p "$config" "$1/Users/mika" "$1/Users/taro"
  cp "$HIVE_BASE" "$1/Users/mika/NTUSER.DAT"
  make_hive "$config/SOFTWARE" <<EOF2
Microsoft\Windows NT\CurrentVersion${T}ProductName${T}sz${T}Windows 10 Pro
Microsoft\Windows NT\CurrentVersion${T}RegisteredOwner${T}sz${T}Mika Owner
Microsoft\Windows NT\CurrentVersion\ProfileList\S-1-5-18${T}ProfileImagePath${T}expand${T}%systemroot%\system32\config\systemprofile
Microsoft\Windows NT\CurrentVersion\ProfileList\S-1-5-21-9-9-9-1001${T}ProfileImagePath${T}expand${T}C:\Users\mika
Microsoft\Windows NT\CurrentVersion\ProfileList\S-1-5-21-9-9-9-1002${T}ProfileImagePath${T}expand${T}%SystemDrive%\Users\taro
$uninstall\OfficeX${T}DisplayName${T}sz${T}Offline Office
$uninstall\OfficeX${T}DisplayVersion${T}sz${T}16.0
$uninstall\OfficeX${T}Publisher${T}sz${T}Office Corp
$uninstall\OfficeX${T}UninstallString${T}sz${T}C:\Office\setup.exe /remove
$uninstall\KB1${T}DisplayName${T}sz${T}Update for Offline Office
$uninstall\KB1${T}ParentKeyName${T}sz${T}OfficeX
$uninstall\KB1${T}UninstallString${T}sz${T}x.exe
Wow6432Node\\$uninstall\Old${T}DisplayName${T}sz${T}Offline 32-bit Tool
Wow6432Node\\$uninstall\Old${T}UninstallString${T}sz${T}C:\Old\uninst.exe
Microsoft\Windows\CurrentVersion\Installer\UserData\S-1-5-21-9-9-9-1002\Products\11111111111111111111111111111111\InstallProperties${T}DisplayName${T}sz${T}Taro Installer App
Microsoft\Windows\CurrentVersion\Installer\UserData\S-1-5-21-9-9-9-1002\Products\11111111111111111111111111111111\InstallProperties${T}WindowsInstaller${T}dword${T}1
${2:-}
EOF2
  make_hive "$config/SYSTEM" <<EOF2
Select${T}Current${T}dword${T}2
ControlSet001\Control\ComputerName\ComputerName${T}ComputerName${T}sz${T}STALE-NAME
ControlSet002\Control\ComputerName\ComputerName${T}ComputerName${T}sz${T}OLD-PC
EOF2
  make_hive "$1/Users/taro/NTUSER.DAT" <<EOF2
Software\\$uninstall\TaroApp${T}DisplayName${T}sz${T}Taro App
Software\\$uninstall\TaroApp${T}DisplayVersion${T}sz${T}1.0
Software\\$uninstall\TaroApp${T}UninstallString${T}sz${T}C:\Taro\uninst.exe
EOF2
}
