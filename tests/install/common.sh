# Sourced by the install checks: a temporary folder removed on exit, a failure that names the
# check, and a test that the tools it uses are there. Set `check` and the tools first.
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zellory-$check-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "$check: $*" >&2
  exit 1
}
for tool in $tools; do
  command -v "$tool" >/dev/null || fail "$tool not found (./zellory test installs it)"
done
