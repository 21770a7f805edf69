# Shared by scripts/run and scripts/test: install what is missing, configure and build.
# Sourced, not run.

ZENTO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian packages the build, the tests and the program need. Never add fonts-myanmar: its
# Zawgyi font would take over Unicode Burmese; the program bundles its own Myanmar font, and
# fonts-noto-core gives browsers (the HTML receipts) the Unicode "Noto Sans Myanmar".
ZENTO_PACKAGES=(
  cmake ninja-build g++ pkg-config
  clang-14 libclang-rt-14-dev clang-format-14 lld
  qt6-base-dev libqt6opengl6-dev qt6-svg-dev qt6-charts-dev qt6-qpa-plugins libgl-dev
  libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
  sqlite3
  fonts-noto-color-emoji fonts-noto-core
  xvfb xauth poppler-utils imagemagick xdg-utils
)

zento_install_missing() {
  local missing=()
  local pkg
  for pkg in "${ZENTO_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q >/dev/null
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "${missing[@]}" >/dev/null
}

# A private runtime folder keeps Qt from complaining about XDG_RUNTIME_DIR.
zento_runtime_dir() {
  if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "${XDG_RUNTIME_DIR}" ]; then
    export XDG_RUNTIME_DIR="${TMPDIR:-/tmp}/zento-runtime-$(id -u)"
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 0700 "$XDG_RUNTIME_DIR"
  fi
}

# The tests' temporary folders (their database files) in memory where the system offers a
# memory file system: every saved row of a test is a real COMMIT, and on a busy disk the
# synchronisations took half of the screens' suites' time. Durability itself is proven by the
# crash test, which kills the writer and needs no disk to do it.
zento_test_tmpdir() {
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    ZENTO_TEST_TMP="$(mktemp -d /dev/shm/zento-test-XXXXXX)"
    # Open to all as the system's own temporary folder is: a test runs a process as another
    # user (a file it cannot write).
    chmod 1777 "$ZENTO_TEST_TMP"
    export TMPDIR="$ZENTO_TEST_TMP"
    trap 'rm -rf "$ZENTO_TEST_TMP"' EXIT
  fi
}

zento_jobs() {
  nproc 2>/dev/null || echo 2
}

# zento_build <preset>: configure once, then build.
zento_build() {
  local preset="$1"
  cd "$ZENTO_ROOT"
  if [ ! -f "build/$preset/build.ninja" ]; then
    cmake --preset "$preset" >/dev/null
  fi
  # Quiet when it works; the whole log when it does not.
  local log="build/$preset.log"
  if ! cmake --build --preset "$preset" -j "$(zento_jobs)" >"$log" 2>&1; then
    cat "$log" >&2
    echo "Build failed (log: $ZENTO_ROOT/$log)" >&2
    return 1
  fi
}

# zento_check_format: every C++ file of the repository as the repository's .clang-format
# writes it; names the files that differ and fails.
zento_check_format() {
  cd "$ZENTO_ROOT"
  local formatter
  formatter="$(command -v clang-format-14 || command -v clang-format)"
  # One formatter for every file: started once per file, it took over a minute on two processors.
  local said
  if ! said="$({ git ls-files '*.cpp' '*.h' 2>/dev/null ||
    find src tests bench fuzz -name '*.cpp' -o -name '*.h'; } |
    xargs -d '\n' "$formatter" --style=file --dry-run --Werror 2>&1)"; then
    printf 'Not formatted (run clang-format -i on them):\n' >&2
    printf '%s\n' "$said" | sed -nE 's/^(.+):[0-9]+:[0-9]+: (error|warning): .*/  \1/p' | sort -u >&2
    return 1
  fi
}

# zento_check_layers: every #include "..." of src/ points down the layers or stays in its own
# (utils < models < database < repositories < services < widgets < screens < app); names each
# include that points up and fails. The layer of a file is the first folder under src/
# (src/responsive.* sit with the widgets, src/main.cpp with the app).
zento_check_layers() {
  cd "$ZENTO_ROOT"
  local -A rank=([utils]=0 [models]=1 [database]=2 [repositories]=3 [services]=4 [widgets]=5
    [responsive.h]=5 [responsive.cpp]=5 [screens]=6 [app]=7 [main.cpp]=7)
  local upward=()
  local file line target from to
  while IFS=: read -r file line target; do
    from="${file#src/}"
    from="${from%%/*}"
    to="${target%%/*}"
    [ -n "${rank[$from]:-}" ] && [ -n "${rank[$to]:-}" ] || continue
    if [ "${rank[$to]}" -gt "${rank[$from]}" ]; then
      upward+=("$file:$line includes $target")
    fi
  done < <(grep -rnoE '^#include "[^"]+"' src --include='*.cpp' --include='*.h' |
    sed -E 's/#include "([^"]+)"$/\1/')
  if [ ${#upward[@]} -ne 0 ]; then
    printf 'Includes that point up the layers:\n' >&2
    printf '  %s\n' "${upward[@]}" >&2
    return 1
  fi
}
