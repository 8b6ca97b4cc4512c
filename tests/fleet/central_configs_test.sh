#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The fleet centre's shipped configurations as the programs themselves read them: vmalert takes
# the fleet's rules in its form (made by scripts/vmalert-rules) and the centre's own rules,
# promtool the centre's rules too, vmagent the site's scrape configuration, and vmauth starts on
# its users (with their passwords from the environment) and refuses a wrong password.
set -euo pipefail
top=$1
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$top/scripts/vmalert-rules" "$top/docs/fleet/z48-alerts.yml" "$work/rules.yml"
! grep -q keep_firing_for "$work/rules.yml" || fail "keep_firing_for left for vmalert"
vmalert -dryRun -rule="$work/rules.yml" -rule="$top/docs/fleet/central/z48-central-alerts.yml" \
  >"$work/vmalert.log" 2>&1 || { cat "$work/vmalert.log"; fail "vmalert refuses the rules"; }
promtool check rules "$top/docs/fleet/central/z48-central-alerts.yml" >/dev/null ||
  fail "promtool refuses the centre's rules"
vmagent -dryRun -promscrape.config="$top/docs/fleet/site/vmagent-scrape.yml" >"$work/vmagent.log" 2>&1 ||
  { cat "$work/vmagent.log"; fail "vmagent refuses the scrape configuration"; }

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
Z48_SITE_FAZENDA_SUL_PASSWORD=right Z48_SITE_SITIO_NORTE_PASSWORD=other \
  vmauth -auth.config="$top/docs/fleet/central/vmauth.yml" -httpListenAddr="127.0.0.1:$port" \
  >"$work/vmauth.log" 2>&1 &
for _ in $(seq 50); do curl -s "http://127.0.0.1:$port/" >/dev/null 2>&1 && break; sleep 0.1; done
code=$(curl -s -o /dev/null -w '%{http_code}' -u fazenda_sul:wrong "http://127.0.0.1:$port/api/v1/query?query=1")
[[ $code != 200 && $code != 502 ]] || fail "vmauth let a wrong password through ($code)"
# The right one is let through to the (absent) store: a proxy error, not a refusal.
code=$(curl -s -o /dev/null -w '%{http_code}' -u fazenda_sul:right "http://127.0.0.1:$port/api/v1/query?query=1")
[[ $code == 502 ]] || { cat "$work/vmauth.log"; fail "vmauth refused the site's own user ($code)"; }
code=$(curl -s -o /dev/null -w '%{http_code}' -u fazenda_sul:right "http://127.0.0.1:$port/api/v1/admin/tsdb/delete_series?match[]=up")
[[ $code != 502 && $code != 200 ]] || fail "vmauth passes a path the site has no use for ($code)"
echo "central configurations: ok"
