# Shared by scripts/run and scripts/test: the Debian packages, configuring and building the
# CMake presets. Sourced, not run.

SAVERS_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What every build needs: the compilers (windres of the mingw-w64 toolchain also compiles the
# Linux programs' resources), the libraries of the layer (X11's, and Wayland's with
# wayland-scanner, the xdg-shell description and xkbcommon), GoogleTest and Google Benchmark
# (the linux presets build the tests), and the fonts the layer draws text with.
SAVERS_BUILD_PACKAGES=(
    g++ cmake ninja-build pkg-config ccache
    g++-mingw-w64-i686 binutils-mingw-w64-i686
    libpng-dev libfreetype-dev libfontconfig-dev libx11-dev libxext-dev libxfixes-dev libcrypt-dev
    libwayland-dev wayland-protocols libxkbcommon-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core fonts-liberation fonts-ipafont-gothic
)

# What scripts/test needs besides: clang with its libFuzzer runtime, and an X server of its
# own (Xvfb) with its small clients for the tests that need a display, a window manager
# (openbox) for the savers among managed windows, and the screen-saver daemon that runs them
# as its programs (xscreensaver; like every package here, installed without recommends),
# a Wayland compositor that runs headless (sway, with swaybg for its wallpaper), the tools
# that read its screen (grim) and type into it (wtype), and its idle host (swayidle),
# what makes the Debian package (dpkg-shlibdeps of dpkg-dev, which needs file), checks it
# (lintian) and the minimal Debian that it is installed into (debootstrap), groff, which
# checks the manual pages, and xmllint, which checks the descriptions for the daemon's
# settings tool.
SAVERS_TEST_PACKAGES=(
    clang libclang-rt-14-dev
    xvfb x11-apps openbox xscreensaver
    sway swaybg grim wtype swayidle
    dpkg-dev file lintian debootstrap groff-base libxml2-utils
)

# Wine runs the Windows build for the peer checks. wine32 is an i386 package: see
# savers_ensure_i386.
SAVERS_WINE_PACKAGES=(
    wine wine32 xdotool
)

# Jobs for builds and test runs: SAVERS_JOBS, else the processor count, at most 6.
savers_jobs() {
    if [[ -n "${SAVERS_JOBS:-}" ]]; then
        echo "$SAVERS_JOBS"
        return
    fi
    local n
    n=$(nproc 2>/dev/null || echo 2)
    echo $((n > 6 ? 6 : n))
}

savers_as_root() {
    if [[ $(id -u) -eq 0 ]]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "error: '$*' needs root, and sudo is not available" >&2
        return 1
    fi
}

# Installs those of the given Debian packages that are not installed yet.
savers_ensure_packages() {
    local missing=() package
    for package in "$@"; do
        if [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) != installed ]]; then
            missing+=("$package")
        fi
    done
    if [[ ${#missing[@]} -eq 0 ]]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    savers_as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
        savers_as_root env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Lets dpkg take i386 packages (wine32) besides the machine's own.
savers_ensure_i386() {
    if [[ $(dpkg --print-architecture) == i386 ]] ||
        dpkg --print-foreign-architectures | grep -qx i386; then
        return 0
    fi
    savers_as_root dpkg --add-architecture i386
}

# Configures a preset when its build folder has no cache yet, when the presets changed since,
# or when ccache was installed after it was configured (the build sends every compile through
# ccache when it is there): later builds re-run CMake by themselves when a CMakeLists.txt
# changes.
savers_configure() {
    local preset=$1
    local cache="$SAVERS_ROOT/build/$preset/CMakeCache.txt"
    if [[ ! -f "$cache" || "$SAVERS_ROOT/CMakePresets.json" -nt "$cache" ]] ||
        { command -v ccache >/dev/null 2>&1 && grep -q '^SAVERS_CCACHE_PROGRAM:.*-NOTFOUND$' "$cache"; }; then
        # CMake leaves an unchanged cache as it was; given the presets' time, it says that
        # they were read (and is still older than the build files that it made).
        (cd "$SAVERS_ROOT" && cmake --preset "$preset") &&
            touch -r "$SAVERS_ROOT/CMakePresets.json" "$cache"
    fi
}

# Prints the savers of a preset's build, a line each as the build lists them in its savers.txt
# (cmake/savers.cmake): the name, then how its pictures are drawn, separated by tabs. The preset
# is configured first and its build files brought up to date, so that a saver added since is
# on the list.
savers_list() {
    local preset=$1
    savers_configure "$preset" >&2 &&
        ninja -C "$SAVERS_ROOT/build/$preset" build.ninja >/dev/null &&
        cat "$SAVERS_ROOT/build/$preset/savers.txt"
}

# Builds a preset incrementally: savers_build [--keep-going] <preset> [targets...]
# With --keep-going the build goes on past a failed target, so that the rest can be tested.
savers_build() {
    local native=()
    if [[ $1 == --keep-going ]]; then
        native=(-- -k 0)
        shift
    fi
    local preset=$1
    shift
    local targets=()
    if [[ $# -gt 0 ]]; then
        targets=(--target "$@")
    fi
    savers_configure "$preset" &&
        (cd "$SAVERS_ROOT" &&
            cmake --build --preset "$preset" -j "$(savers_jobs)" "${targets[@]}" "${native[@]}")
}
