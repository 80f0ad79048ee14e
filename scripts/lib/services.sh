# Sourced by scripts/failover-trial and scripts/load-bench: a real deployment of the board
# server's scaled mode on 127.0.0.1 at free ports, in a folder of the caller's:
#   a Redis primary and a replica (append-only file, fsync every second, passwords), three
#   Sentinels watching them (quorum 2), three yorunge-servers on the shared store found
#   through the Sentinels, and haproxy in front of the servers (health-checked, round robin).
# services_up DIR starts them all and waits until each answers; services_down stops every
# process it started (callers set `trap services_down EXIT`, so nothing is left running).
# After services_up: HAPROXY_PORT, REDIS_PORTS[0..1], SENTINEL_PORTS[0..2], SERVER_PORTS[0..2],
# the pids, and REDISCLI_AUTH for redis-cli.

SERVICES_PIDS=()

# Free loopback ports, all held open at once while they are picked so none repeats.
free_ports() {
  python3 - "$1" <<'PY'
import socket, sys
held = []
for _ in range(int(sys.argv[1])):
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    held.append(s)
print(" ".join(str(s.getsockname()[1]) for s in held))
PY
}

# Waits up to $2 seconds for a command ($3...) to succeed; fails naming $1.
wait_for() {
  local what=$1 limit=$2
  shift 2
  local end=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    if [ $SECONDS -ge $end ]; then
      echo "services: $what did not come up in ${limit}s" >&2
      return 1
    fi
    sleep 0.1
  done
}

redis_ping() { redis-cli -h 127.0.0.1 -p "$1" --no-auth-warning ping | grep -q PONG; }
sentinel_cli() {
  REDISCLI_AUTH=$SENTINEL_PASSWORD redis-cli -h 127.0.0.1 -p "${SENTINEL_PORTS[0]}" --no-auth-warning "$@"
}
# The port Sentinel names for the primary now.
primary_port() { sentinel_cli sentinel get-master-addr-by-name yorunge | sed -n 2p; }

# start_redis INDEX [PRIMARY_PORT]: (re)starts data node INDEX on its own port and folder.
start_redis() {
  local i=$1 dir=$SERVICES_DIR/redis-$1
  mkdir -p "$dir"
  # The passwords go in an owner-only file, not on the command line.
  (umask 077 && printf 'requirepass %s\nmasterauth %s\n' "$REDIS_PASSWORD" "$REDIS_PASSWORD" >"$dir/auth.conf")
  local args=("$dir/auth.conf" --port "${REDIS_PORTS[$i]}" --bind 127.0.0.1 --dir "$dir" --save ""
    --appendonly yes --appendfsync everysec --repl-diskless-sync-delay 0
    --logfile "$dir/redis.log")
  [ -n "${2:-}" ] && args+=(--replicaof 127.0.0.1 "$2")
  redis-server "${args[@]}" </dev/null >/dev/null 2>&1 &
  REDIS_PIDS[$i]=$!
  SERVICES_PIDS+=($!)
  wait_for "redis-server $i" 20 redis_ping "${REDIS_PORTS[$i]}"
}

start_sentinel() {
  local i=$1 dir=$SERVICES_DIR/sentinel-$1
  mkdir -p "$dir"
  cat >"$dir/sentinel.conf" <<CONF
port ${SENTINEL_PORTS[$i]}
bind 127.0.0.1
dir $dir
logfile $dir/sentinel.log
requirepass $SENTINEL_PASSWORD
sentinel sentinel-pass $SENTINEL_PASSWORD
sentinel monitor yorunge 127.0.0.1 ${REDIS_PORTS[0]} 2
sentinel auth-pass yorunge $REDIS_PASSWORD
sentinel down-after-milliseconds yorunge 1000
sentinel failover-timeout yorunge 5000
sentinel parallel-syncs yorunge 1
CONF
  chmod 600 "$dir/sentinel.conf"
  redis-sentinel "$dir/sentinel.conf" </dev/null >/dev/null 2>&1 &
  SENTINEL_PIDS[$i]=$!
  SERVICES_PIDS+=($!)
  REDISCLI_AUTH=$SENTINEL_PASSWORD wait_for "redis-sentinel $i" 20 redis_ping "${SENTINEL_PORTS[$i]}"
}

# One GET /healthz over bash's own TCP, answered 200.
server_healthy() {
  local reply
  reply=$(timeout 2 bash -c "exec 3<>/dev/tcp/127.0.0.1/$1 && printf 'GET /healthz HTTP/1.0\r\nHost: x\r\n\r\n' >&3 && head -c 12 <&3") || return 1
  [ "$reply" = "HTTP/1.1 200" ] || [ "$reply" = "HTTP/1.0 200" ]
}

# start_server INDEX: (re)starts yorunge-server INDEX on the shared store.
start_server() {
  local i=$1 dir=$SERVICES_DIR/server-$1
  mkdir -p "$dir"
  local sentinels="127.0.0.1:${SENTINEL_PORTS[0]},127.0.0.1:${SENTINEL_PORTS[1]},127.0.0.1:${SENTINEL_PORTS[2]}"
  YORUNGE_SERVER_REDIS_PASSWORD=$REDIS_PASSWORD YORUNGE_SERVER_SENTINEL_PASSWORD=$SENTINEL_PASSWORD \
    "$SERVICES_BUILD/yorunge-server" --port "${SERVER_PORTS[$i]}" --data-dir "$dir/data" \
    --game "$SERVICES_BUILD/yorunge" --sentinel "$sentinels" --redis-name yorunge \
    --ticket-key-file "$SERVICES_DIR/ticket.key" --workers "${SERVICES_WORKERS:-2}" \
    --queue "${SERVICES_QUEUE:-16}" --threads "${SERVICES_THREADS:-64}" \
    </dev/null >>"$dir/server.out" 2>>"$dir/server.err" &
  SERVER_PIDS[$i]=$!
  SERVICES_PIDS+=($!)
  wait_for "yorunge-server $i" 60 server_healthy "${SERVER_PORTS[$i]}"
}

start_haproxy() {
  local dir=$SERVICES_DIR/haproxy
  mkdir -p "$dir"
  {
    cat <<CONF
global
  maxconn 4096
defaults
  mode http
  timeout connect 2s
  timeout client 90s
  timeout server 90s
  # A request must arrive whole, headers and body, within 5 s before a server sees it
  # (408 otherwise): a client trickling bytes holds no server thread.
  timeout http-request 5s
  option http-buffer-request
  retries 2
  option redispatch
frontend board
  bind 127.0.0.1:$HAPROXY_PORT
  default_backend servers
backend servers
  balance roundrobin
  option httpchk GET /healthz
  http-check expect status 200
  # Fewer connections to a server than it has threads: the rest wait in haproxy's queue.
  default-server inter 500ms fall 2 rise 1 maxconn 48
CONF
    for i in 0 1 2; do echo "  server s$i 127.0.0.1:${SERVER_PORTS[$i]} check"; done
  } >"$dir/haproxy.cfg"
  haproxy -db -f "$dir/haproxy.cfg" </dev/null >"$dir/haproxy.log" 2>&1 &
  HAPROXY_PID=$!
  SERVICES_PIDS+=($!)
  wait_for haproxy 20 server_healthy "$HAPROXY_PORT"
}

services_up() {
  SERVICES_DIR=$1
  SERVICES_BUILD=${SERVICES_BUILD:-$PWD/build}
  mkdir -p "$SERVICES_DIR"
  local ports
  read -r -a ports <<<"$(free_ports 9)"
  REDIS_PORTS=("${ports[@]:0:2}")
  SENTINEL_PORTS=("${ports[@]:2:3}")
  SERVER_PORTS=("${ports[@]:5:3}")
  HAPROXY_PORT=${ports[8]}
  # Made here for this deployment, handed to the processes in owner-only files or their
  # environment, never on a command line.
  REDIS_PASSWORD=$(openssl rand -hex 24)
  SENTINEL_PASSWORD=$(openssl rand -hex 24)
  export REDISCLI_AUTH=$REDIS_PASSWORD
  (umask 077 && openssl rand -hex 32 >"$SERVICES_DIR/ticket.key")
  TICKET_KEY=$(cat "$SERVICES_DIR/ticket.key")
  start_redis 0
  start_redis 1 "${REDIS_PORTS[0]}"
  for i in 0 1 2; do start_sentinel $i; done
  for i in 0 1 2; do start_server $i; done
  start_haproxy
  echo "services: Redis ${REDIS_PORTS[*]}, Sentinels ${SENTINEL_PORTS[*]}, servers ${SERVER_PORTS[*]}, haproxy $HAPROXY_PORT (in $SERVICES_DIR)"
}

services_down() {
  local pid
  for pid in "${SERVICES_PIDS[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  local end=$((SECONDS + 15))
  for pid in "${SERVICES_PIDS[@]}"; do
    while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $end ]; do sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  SERVICES_PIDS=()
}
