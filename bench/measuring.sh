# The Wayland benchmark's CPU count of a process and the desktop picture it runs over.
# Sourced, not run.

# The CPU time of a process so far, in clock ticks (user + system).
cpu_ticks() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || { echo 0; return; }
    stat=${stat##*) }
    set -- $stat
    echo $((${12} + ${13}))
}
TICKS=$(getconf CLK_TCK)

# A PNG of WxH: a vertical gradient under coloured noise, so that a moved pixel seldom keeps its
# value (on a flat desktop most of what a saver moves does not change).
write_desktop() {
    python3 - "$1" "$2" "$3" <<'EOF'
import random, struct, sys, zlib
path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
random.seed(1)
noise = random.randbytes(3 * width * height)
rows = []
for y in range(height):
    base = y * 180 // height
    table = bytes((b & 0x3F) + base for b in range(256))
    rows.append(b"\0" + noise[3 * width * y:3 * width * (y + 1)].translate(table))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
with open(path, "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
              + chunk(b"IDAT", zlib.compress(b"".join(rows), 1)) + chunk(b"IEND", b""))
EOF
}
