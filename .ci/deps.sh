# Sourced by ./run and ./test: installs the Debian packages the build needs, when missing.
corvanta_install_deps() {
    local packages=(cmake ninja-build ccache g++ pkg-config qt6-base-dev libqt6sql6-sqlite libsqlite3-dev libsodium-dev
        mdbtools-dev fonts-liberation2 "$@")
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}
