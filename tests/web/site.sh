# The packed site for static hosts (scripts/web-site) and the server scripts/web --serve runs
# (scripts/web-serve), on a small page of their own: no web build needed.
#  - packing: the service worker names this build and lists every file it keeps offline with
#    the hash of its bytes (not the host's files, not the install dialog's screenshots); the
#    same files give the same build, one changed byte another; compressed copies where they save
#    something; the headers for the hosts; the archive holds the folder.
#  - serving: the copy the browser takes (brotli, gzip or none) with the file's own type and the
#    site's headers, "not modified" for what the browser has, nothing outside the site or of the
#    host's files, and on the network the warning about plain HTTP.
#  - bad input: a folder without a page, a worker without its lines, a site that is not one.
set -uo pipefail
cd "$(dirname "$0")/../.."
WORK=$(mktemp -d)
server=""
trap '[[ -n $server ]] && kill "$server" 2> /dev/null; rm -rf "$WORK"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
for tool in curl brotli gzip unzip python3; do
    command -v "$tool" > /dev/null || { echo "SKIP: $tool is missing (scripts/setup installs it)"; exit 77; }
done

page=$WORK/page
mkdir -p "$page"
cp web/sw.js "$page/"
{ echo '<!doctype html><title>t</title>'; for i in $(seq 200); do echo "<p>line $i of a page that compresses</p>"; done; } > "$page/index.html"
for i in $(seq 300); do echo "console.log('a script line $i');"; done > "$page/page.js"
head -c 200000 /dev/urandom > "$page/noise.data"  # does not compress
cp web/icon-192.png "$page/icon.png"
cp web/icon-192.png "$page/screenshot-menu.png"

scripts/web-site "$page" "$WORK/site" "$WORK/site.zip" > "$WORK/pack.txt" 2>&1 || fail "packing failed: $(cat "$WORK/pack.txt")"
site=$WORK/site

# The worker's build and list: every file but its own, the host's and the screenshots, each
# with the hash of its bytes as served.
python3 - "$site" <<'PY' || fail "the worker's list of files is wrong"
import base64, hashlib, json, os, re, sys
site = sys.argv[1]
text = open(os.path.join(site, "sw.js")).read()
build = re.search(r"^const BUILD = '([0-9a-f]{16})';$", text, re.M)
files = re.search(r"^const FILES = (\[.*\]);$", text, re.M)
if not build or not files:
    sys.exit(print("no build name or no list in sw.js"))
listed = dict(json.loads(files.group(1)))
want = {"index.html", "page.js", "noise.data", "icon.png"}
if set(listed) != want:
    sys.exit(print(f"listed {sorted(listed)}, expected {sorted(want)}"))
for name, integrity in listed.items():
    digest = "sha256-" + base64.b64encode(hashlib.sha256(open(os.path.join(site, name), "rb").read()).digest()).decode()
    if digest != integrity:
        sys.exit(print(f"{name}: listed {integrity}, its bytes hash to {digest}"))
print(build.group(1), file=open(os.path.join(site, "..", "build.txt"), "w"))
PY
for f in index.html.gz index.html.br page.js.gz page.js.br _headers .htaccess nginx-tapland.conf; do
    [[ -f $site/$f ]] || fail "the site has no $f"
done
[[ ! -e $site/noise.data.gz && ! -e $site/noise.data.br ]] || fail "a compressed copy that saves nothing was kept"
gzip -dc "$site/page.js.gz" | cmp -s - "$site/page.js" || fail "page.js.gz is not page.js"
brotli -dc "$site/page.js.br" | cmp -s - "$site/page.js" || fail "page.js.br is not page.js"
grep -qx '  Cache-Control: no-cache' "$site/_headers" || fail "_headers sets no Cache-Control"
grep -q 'AddType application/wasm .wasm' "$site/.htaccess" || fail ".htaccess gives .wasm no type"
# The listing is read whole first: grep -q stops at its first match, and under pipefail the
# listing's broken pipe would count as a missing file.
listing=$(unzip -l "$WORK/site.zip")
for f in sw.js _headers; do
    grep -q " tapland/$f\$" <<< "$listing" || fail "the archive lacks tapland/$f"
done

# The same files make the same build; one changed byte makes another.
build_of() { sed -n "s/^const BUILD = '\(.*\)';$/\1/p" "$1/sw.js"; }
scripts/web-site "$page" "$WORK/again" "$WORK/again.zip" > /dev/null 2>&1
[[ $(build_of "$WORK/again") == "$(build_of "$site")" ]] || fail "the same page packed twice gave two builds"
echo "console.log('one more');" >> "$page/page.js"
scripts/web-site "$page" "$WORK/changed" "$WORK/changed.zip" > /dev/null 2>&1
[[ $(build_of "$WORK/changed") != "$(build_of "$site")" ]] || fail "a changed page.js kept the build's name"

# Bad input: what is wrong, and no site.
mkdir -p "$WORK/empty" "$WORK/nolines"
cp "$page"/index.html "$WORK/nolines/"
echo "// a worker without its lines" > "$WORK/nolines/sw.js"
bad_cases=(
    "$WORK/empty|holds no built page"
    "$WORK/nolines|expected one line starting \"const BUILD = \""
)
for case in "${bad_cases[@]}"; do
    dir=${case%%|*} want=${case#*|}
    out=$(scripts/web-site "$dir" "$WORK/bad-site" "$WORK/bad.zip" 2>&1)
    status=$?
    [[ $status != 0 && $out == *"$want"* ]] || fail "packing $dir: status $status, said \"$out\", expected \"$want\""
done

# Serving.
scripts/web-serve "$site" --port 0 > "$WORK/serve.txt" 2>&1 &
server=$!
for _ in $(seq 100); do grep -q '^serving ' "$WORK/serve.txt" && break; sleep 0.1; done
base=$(sed -n 's|^serving \(http://127.0.0.1:[0-9]*\)/$|\1|p' "$WORK/serve.txt")
[[ -n $base ]] || { fail "web-serve did not start: $(cat "$WORK/serve.txt")"; exit 1; }
header() { grep -i "^$1:" "$WORK/headers.txt" | head -1 | cut -d' ' -f2- | tr -d '\r'; }
# accept-encoding | expected encoding | how to read the body back
encodings=("gzip, deflate, br|br|brotli -dc" "gzip|gzip|gzip -dc" "identity||cat")
for case in "${encodings[@]}"; do
    IFS='|' read -r accept want decode <<< "$case"
    curl -s -D "$WORK/headers.txt" -H "Accept-Encoding: $accept" -o "$WORK/body" "$base/page.js"
    [[ $(header Content-Encoding) == "$want" ]] || fail "Accept-Encoding \"$accept\": Content-Encoding \"$(header Content-Encoding)\", expected \"$want\""
    [[ $(header Content-Type) == "text/javascript; charset=utf-8" ]] || fail "page.js served as \"$(header Content-Type)\""
    [[ $(header Cache-Control) == no-cache ]] || fail "page.js served without the site's Cache-Control"
    $decode < "$WORK/body" | cmp -s - "$site/page.js" || fail "Accept-Encoding \"$accept\": the body is not page.js"
done
curl -s -D "$WORK/headers.txt" -o /dev/null -H "Accept-Encoding: br" "$base/page.js"
etag=$(header ETag)
code=$(curl -s -o /dev/null -w '%{http_code}' -H "Accept-Encoding: br" -H "If-None-Match: $etag" "$base/page.js")
[[ $code == 304 ]] || fail "a page.js the browser has (ETag $etag) answered $code, expected 304"
code=$(curl -s -o /dev/null -w '%{http_code}' -H "If-None-Match: $etag" "$base/page.js")
[[ $code == 200 ]] || fail "the brotli copy's ETag matched the plain file ($code)"
curl -s -o "$WORK/root" "$base/"
cmp -s "$WORK/root" "$site/index.html" || fail "/ is not index.html"
for path in /_headers /.htaccess /nginx-tapland.conf /../site.zip /%2e%2e/site.zip /nothing.js; do
    code=$(curl -s --path-as-is -o /dev/null -w '%{http_code}' "$base$path")
    [[ $code == 404 ]] || fail "$path answered $code, expected 404"
done
kill "$server" 2> /dev/null
wait "$server" 2> /dev/null
server=""

# On the network: the address, and what plain HTTP cannot do. A folder that is not a site.
timeout 3 scripts/web-serve "$site" --lan --port 0 > "$WORK/lan.txt" 2>&1
grep -q "no offline copy" "$WORK/lan.txt" && grep -q "no install" "$WORK/lan.txt" ||
    fail "--lan did not say what a plain-HTTP address cannot do: $(cat "$WORK/lan.txt")"
out=$(scripts/web-serve "$WORK/empty" --port 0 2>&1)
[[ $? != 0 && $out == *"holds no site"* ]] || fail "serving a folder without a site said \"$out\""

if ((failures)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "ok"
