# Shared by the scripts: source it, do not run it.

# Runs a command as root: directly when already root, else through sudo.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the Debian packages among the arguments that are not installed yet.
install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2> /dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
            "${missing[@]}"
    fi
}

# Starts a virtual X server on a display that no other server holds (the server picks it) and
# exports DISPLAY; its process id is in xvfb_pid. Arguments go to Xvfb.
start_xvfb() {
    local number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -nolisten tcp "$@" 3> "$number_file" > /dev/null 2>&1 &
    xvfb_pid=$!
    local _
    for _ in $(seq 200); do
        [ -s "$number_file" ] && break
        sleep 0.05
    done
    [ -s "$number_file" ] || { echo "Xvfb did not start" >&2; rm -f "$number_file"; return 1; }
    export DISPLAY=":$(cat "$number_file")"
    rm -f "$number_file"
}

# Exports the compiler and linker flags that the Debian package is built with (the hardening a
# distribution uses: PIE, bind-now, fortify, stack protector), so that the program a user runs
# is the one shipped.
use_package_flags() {
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    CPPFLAGS=$(dpkg-buildflags --get CPPFLAGS)
    CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $CPPFLAGS"
    LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
    export CXXFLAGS LDFLAGS
}
