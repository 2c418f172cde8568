#!/usr/bin/env python3
"""Pellora service simulator: the messaging server, the web server and the update host on loopback.

Standard library only; it shares no code with the client.

Listeners (each on its own port; 0 = an ephemeral port, printed in the ready line):
  login   TCP: LoginRequest (40 bytes) -> one LoginReply (32 bytes); the connection stays open and
          later carries SendResult (16 bytes) after every send run of that user.
  send    TCP: SendCheckRequest (36 bytes) -> one SendCheckReply (48 bytes); after result 0 the
          records until EOF (split at 0x02, then at 0x04; 12 SMS, 13 LMS, 22 MMS fields).
  web     HTTP/1.1: every page and multipart post of the service, fileSave/<name>, the
          embedded-browser pages, and the control pages /__sim/...
  update  HTTP/1.1: DezedorOzozAduzizuzerod.asp, nologo/pellora.exe, nologo/pellora.exe.sig.
  control HTTP/1.1: only the control pages (also served on the web port); never faulted.

All integers on the TCP links are 32-bit big-endian. Texts are CP949 bytes; the seed (UTF-8 JSON)
is converted to CP949 when served.

Command line:
  --host H            address to bind (127.0.0.1)
  --web-port N, --login-port N, --send-port N, --update-port N, --control-port N   (0 = ephemeral)
  --seed PATH         seed JSON (default: seed.json beside this script)
  --log PATH          JSON-lines log (default: sim.log in the data dir)
  --data-dir PATH     folder for stored uploads (default: a temporary folder)
  --lifetime SECONDS  stops by itself after this (default 600)
  --ready-file PATH   when every listener is up, one JSON line
                      {"host","web","login","send","update","control"} is written there (atomically)
                      and printed to stdout
  --fault NAME[=ARG]  a fault active from the start (repeatable; see below)
  --records-log full|summary   log every send record in full (default) or only counts

Faults (--fault, or at run time /__sim/fault?set=NAME[=ARG]; clear with ?clear=NAME or ?clear=all):
  refuse=SERVER            stop listening (connects are refused); SERVER: web|login|send|update|all
  drop=SERVER              accept and close at once
  login_result=N           LoginReply result N (1, 2 or any other value)
  login_close_before_reply read the LoginRequest, close without a reply
  login_close_after_reply  send the LoginReply, then close
  login_split=PIECES         write the LoginReply in pieces (PIECES below)
  login_delay=MS           wait before the LoginReply
  login_unknown[=CMD]      send a message of command CMD (default 99) instead of the LoginReply
  send_result=N            SendResult status N instead of the computed one
  no_send_result           send no SendResult after a run
  send_result_delay=MS     wait before the SendResult
  delivery_ack             after each SendResult also send a DeliveryAck (command 100)
  check_result=N           SendCheckReply result N (0 forces acceptance, even without a login)
  check_type=N             SendCheckReply type N instead of 4
  check_split=PIECES         write the SendCheckReply in pieces, e.g. 8,40 or 1 (byte by byte)
  check_delay=MS           wait before the SendCheckReply
  check_close_before_reply read the check request, close without a reply
  check_close_after_reply  send the reply, then close the send connection
  send_close_after=N       close the send connection after N records (a clean close: the rest
                           the client sends is dropped until it closes too)
  slow_read=SIZE[:MS[:RCVBUF]]  tiny receive buffer (SO_RCVBUF, default 2048) and reads of SIZE
                           bytes with MS ms (default 20) between them, on the send connection;
                           bounded to 30 s per connection, then normal reads
  http_status=CODE:PATH[:N]  reply CODE for PATH (page name without "/" and query), for every
                           request, or only for the N-th request to PATH counted from when the
                           fault was set (repeatable for several paths); aliases http404=PATH[:N],
                           http500=PATH[:N]
  http_close=PATH          close the connection instead of replying
  http_truncate=PATH       Content-Length larger than the body, then close
  http_endless=PATH[:LENGTH]  reply 200 and stream zero bytes until the peer closes (at most
                           4 GiB or 120 s); without LENGTH no Content-Length is sent (the body
                           ends with the connection), with LENGTH that Content-Length is
                           announced (e.g. 2147483648); logs an "endless" entry
                           {"conn","bytes_sent"} when the stream ends
  http_bad_json[=PATH]     invalid JSON from the JSON list pages (all of them without PATH)
  http_wrong_shape=SHAPE[:PATH]  valid JSON of a wrong shape from the JSON list pages: root_array
                           (the document is an array), id_object (the id names an object),
                           entry_text (an entry is a string), number_members (members are
                           numbers), missing_members (entries hold only their first member)
  http_uescape[=PATH]      JSON list replies with every non-ASCII character as a \\uXXXX escape
  http_oversize[=PATH]     a page one piece over the client's cap: over 64 MiB for the JSON list
                           pages, over 1 MiB for every other page ("|" pages); written a piece at
                           a time, never held whole
  http_stall[=PATH]        the head and half the body, then silence until the client closes
                           (bounded to 120 s)
  http_delay=MS[:PATH]     hold the reply MS ms (at most 60 s) after the request was read and
                           logged; every page without PATH or with "*" (never the control pages)
  http_slow=MS[:PATH]      reply in 16-byte pieces with MS ms between them
  http_split=PIECES[:PATH]   reply (head and body) in pieces by PIECES
  update_reply=TEXT        the gateway page answers TEXT exactly
  PIECES: "1" = byte by byte, or sizes "8,40"; optional "@MS" delay between pieces (default 20 ms).
  A PATH of "*" matches every path. Fault arguments given through the control page are taken
  after percent-decoding the query value.

Control pages (GET on the control port or the web port):
  /__sim/fault?set=NAME[=ARG] | ?clear=NAME | ?clear=all   -> "ok" (once the listeners are
                                closed or open again as the refuse faults say)
  /__sim/faults                 JSON of the active faults
  /__sim/violations             JSON array of the refused writes so far ({"conn","method","path",
                                "why"}); not emptied by log_clear or reset
  /__sim/push_login?hex=HEX[&id=ID]  write the bytes to every open login connection (of ID)
  /__sim/state                  JSON dump of the state (texts decoded to UTF-8)
  /__sim/log_clear              empties the log file
  /__sim/update?version=V&exe_path=P&sig_path=P&size=N   changes the update offer
                                (missing keys unchanged; size= empty removes the override)
  /__sim/addrbook?id=ID&groups=G&entries=N  replaces ID's address book with G generated groups
                                ("그룹01", ...) and N entries dealt over them in turn, each with
                                a Korean name and memo and its own phone number (at most 10,000
                                groups and 1,000,000 entries)
  /__sim/reset                  state back to the seed
  /__sim/ping                   "pong"

Log (one JSON object per line, flushed per line). Every entry has "t" (seconds since start),
"kind" (login|send|http|update|control) and "event":
  open / close            {"conn", "peer"} per connection
  login request           {"conn","hex","command","length","id","id_hex","password_hex","result",
                           "reply_hex"}
  login send_result       {"conn","id","status","count","hex"}; delivery_ack {"conn","hex"};
  login push              {"conn","hex"}; login unexpected {"conn","hex"} (bytes after the request)
  send check              {"conn","hex","type","length","msg_kind","id","id_hex","count",
                           "estimate","result","reply_hex"}
  send record             {"conn","index","hex","fields_hex","fields","field_count","valid",
                           "problems"}
  send end                {"conn","id","records","valid","status","trailing_hex"}
  http/update request     {"conn","method","target","target_hex","path","query","query_hex",
                           "headers":[[name,value]...],"body_hex","form":[{"name","filename",
                           "value_hex","size"}...],"status","fault"}
  http violation          {"conn","method","path","why"}: a write refused (see below)
  also: login short_request, send short_check / incomplete (bytes after the last 0x02 at EOF) /
  overflow, http bad_request {"status"}, control ready / stop.
  "fields" and other texts are ASCII-safe renderings (bytes outside 0x20-0x7e as \\xNN); "*_hex"
  are the exact bytes in lowercase hex.

What the service accepts. Every post and every GET that changes state is checked as the service
reads it; a write it refuses is answered 400 "violation: WHY", changes nothing and is logged as an
http violation (tests fail on it unless they expect it). A post must be multipart with
Content-Type exactly "multipart/form-data; boundary=--XJ-MPFD-BOUNDARY", a Content-Length equal to
the body, User-Agent "SMS", no query, and the body laid out byte for byte as the client's form
writer lays it out (delimiter "----XJ-MPFD-BOUNDARY", text parts without Content-Type, file parts
with "Content-Type: application/octet-stream"). Its text fields come in the page's order:
  setsmsmsg m_id,data   setlmsmsg/setmmsmsg m_id,title,data (setmmsmsg: files img1.. over the
  filled slots, at least one)   uploadmmsimage m_id,imgcount (1-3; files imgfile1..3 in order)
  setaddrgroup m_id,groupname (not empty)   setaddrdata m_id,groupname,data
  moveaddrgroup m_id,isall,groupname,newgroupname,data   deladdrgroup m_id,isall,groupname,data
  modifyaddrdata m_id,groupname,oldhpno,oldname,data (one entry)
m_id is a known account; groupname (and newgroupname) name groups of that account; isall is Y or
N; every text is CP949 (neither invalid CP949 nor UTF-8 Korean). "data" is the client's JSON
layout exactly: {"<m_id>" : [entries] | [] | null}, three-blank indentation, " : ", string
members in name order (etc,hpno,name; move and delete: hpno,name), raw CP949 (no \\u escapes
of non-ASCII characters), a final line feed. State-changing GETs: delcallback.jsp
mode=stat_acc&cid&callback, del{sms,lms,mms}msg.jsp cid&idx, in that order, cid a known account,
no value empty.

State changes done by posts (m_id names the user): setsmsmsg/setlmsmsg/setmmsmsg add a saved
message (the saved-message escaping \\\\ and \\' is undone; pictures stored under their file name);
uploadmmsimage stores imgfile1..3; setaddrgroup adds a group; setaddrdata adds entries to an
existing group (a missing group is refused, never created);
moveaddrgroup moves entries (isall=Y: all of the group); deladdrgroup deletes entries (isall=Y: all
of the group, and the group); modifyaddrdata changes the first matching entry. GET deletes remove
by idx (saved messages) or by number (callbacks). A send run that is accepted and brings at least
one record ends with a SendResult; its cost (valid records x price) is taken from the balance.
The check reply is result 1 when the id has no accepted login connection open and result 2 when
count x price exceeds the balance.
"""

import argparse
import base64
import hashlib
import json
import os
import re
import select
import signal
import socket
import struct
import sys
import tempfile
import threading
import time

import wire_checks

MAX_HEADER = 64 * 1024
MAX_BODY = 32 * 1024 * 1024
MAX_UPLOAD = 16 * 1024 * 1024
MAX_RECORD_BUFFER = 64 * 1024
SLOW_READ_BOUND = 30.0
ENDLESS_BYTES = 4 * 1024 * 1024 * 1024
ENDLESS_SECONDS = 120.0
JSON_PAGES = ("getsmsmsg.jsp", "getlmsmsg.jsp", "getmmsmsg.jsp", "getaddrgroup.jsp",
              "getaddrdata.jsp")
PIPE_PAGES = ("ClientStatview.jsp", "Rcvcallbackview.jsp", "Rcvcallbackviewdetail.jsp")
PIPE_PAGE_CAP = 1 << 20
JSON_PAGE_CAP = 64 << 20
STALL_BOUND = 120.0
WRONG_SHAPES = ("root_array", "id_object", "entry_text", "number_members", "missing_members")
GATEWAY_PAGE = "DezedorOzozAduzizuzerod.asp"

START = time.monotonic()


def safe_text(data):
    """ASCII-safe rendering of bytes: printable ASCII as is, others as \\xNN."""
    out = []
    for b in data:
        if 0x20 <= b < 0x7F and b != 0x5C:
            out.append(chr(b))
        elif b == 0x5C:
            out.append("\\\\")
        else:
            out.append("\\x%02x" % b)
    return "".join(out)


def cp(text):
    """UTF-8 seed text to CP949 bytes."""
    if isinstance(text, bytes):
        return text
    return str(text).encode("cp949", errors="replace")


def uni(data):
    return data.decode("cp949", errors="replace")


def percent_decode(data):
    out = bytearray()
    i = 0
    while i < len(data):
        c = data[i]
        if c == 0x25 and i + 3 <= len(data):
            try:
                out.append(int(data[i + 1:i + 3].decode("ascii"), 16))
                i += 3
                continue
            except ValueError:
                pass
        out.append(c)
        i += 1
    return bytes(out)


def parse_query(raw):
    """Query bytes to an ordered list of (name, value) byte pairs, percent-decoded."""
    pairs = []
    if not raw:
        return pairs
    for piece in raw.split(b"&"):
        if not piece:
            continue
        name, _, value = piece.partition(b"=")
        pairs.append((percent_decode(name), percent_decode(value)))
    return pairs


json_bytes_string = wire_checks.json_string


def json_list_reply(user_id, items, members):
    """{"<id>":[{member:"..."},...]} as bytes, Korean raw CP949."""
    names = [json_bytes_string(cp(m)) + b":" for m in members]
    parts = []
    for item in items:
        fields = [name + json_bytes_string(item.get(m, b"")) for name, m in zip(names, members)]
        parts.append(b"{" + b",".join(fields) + b"}")
    return (b"{" + json_bytes_string(user_id) + b":[" + b",\n".join(parts) + b"]}\n")


def generated_address_book(groups, entries, first_idx):
    """groups groups and entries entries dealt over them in turn, Korean texts in CP949; each
    entry's phone number is unique. Returns (groups, entries, next idx)."""
    idx = first_idx
    made_groups = []
    for g in range(groups):
        idx += 1
        made_groups.append({"idx": b"%d" % idx, "grpname": cp("그룹%02d" % (g + 1))})
    made_entries = []
    for n in range(entries if groups else 0):
        idx += 1
        made_entries.append({
            "idx": b"%d" % idx,
            "groupname": made_groups[n % groups]["grpname"],
            "credate": b"2026-%02d-%02d %02d:%02d:%02d" % (n % 12 + 1, n % 28 + 1, n % 24,
                                                           n % 60, (n * 7) % 60),
            "hpno": b"010%08d" % n,
            "name": cp("홍길동%06d" % n),
            "etc": cp("메모 %d번 서울" % n)})
    return made_groups, made_entries, idx


def wrong_shape_reply(shape, user_id, items, members):
    """Valid JSON of a shape the client must not take for a list (see the http_wrong_shape
    fault)."""
    good = json_list_reply(user_id, items, members)
    key = json_bytes_string(user_id)
    if shape == "id_object":
        return b"{" + key + b":{" + json_bytes_string(b"0") + b":{}}}\n"
    if shape == "entry_text":
        return b"{" + key + b":[" + json_bytes_string(b"idx") + b",{}]}\n"
    if shape == "number_members":
        return b"{" + key + b":[{" + b",".join(json_bytes_string(cp(m)) + b":%d" % (i + 1)
                                         for i, m in enumerate(members)) + b"}]}\n"
    if shape == "missing_members":
        rows = [{members[0]: item.get(members[0], b"")} for item in items] or [{}]
        return json_list_reply(user_id, rows, members[:1])
    # root_array
    return b"[" + good.rstrip(b"\n") + b"]\n"


def u_escaped(reply):
    """A JSON reply with every CP949 character written as a \\uXXXX escape."""
    out = []
    for ch in reply.decode("cp949", errors="replace"):
        out.append(ch if ord(ch) < 0x80 else "\\u%04x" % ord(ch))
    return "".join(out).encode("ascii")


def bytes_json_load(data):
    """Parses JSON whose strings are raw bytes (CP949); strings come back as bytes."""
    text = data.decode("latin-1")

    def conv(v):
        if isinstance(v, str):
            try:
                return v.encode("latin-1")
            except UnicodeEncodeError:
                return v.encode("cp949", errors="replace")
        if isinstance(v, list):
            return [conv(x) for x in v]
        if isinstance(v, dict):
            return {conv(k): conv(x) for k, x in v.items()}
        return v

    return conv(json.loads(text))


def unescape_saved(data):
    """Undoes the saved-message escaping (\\\\ -> \\, \\' -> ')."""
    out = bytearray()
    i = 0
    while i < len(data):
        if data[i] == 0x5C and i + 1 < len(data) and data[i + 1] in (0x5C, 0x27):
            out.append(data[i + 1])
            i += 2
        else:
            out.append(data[i])
            i += 1
    return bytes(out)


def with_commas(n):
    return "{:,}".format(n).encode("ascii")


def now_text():
    return time.strftime("%Y-%m-%d %H:%M:%S").encode("ascii")


def parse_pieces(text):
    """Pieces "1" / "8,40" / "8,40@50" -> (sizes, or None for byte by byte; delay in seconds)."""
    delay = 0.02
    if "@" in text:
        text, _, d = text.partition("@")
        delay = max(0.0, min(float(d), 5000.0)) / 1000.0
    sizes = [int(x) for x in text.split(",") if x.strip()]
    if sizes == [1] or not sizes:
        return None, delay
    return sizes, delay


def write_pieces(sock, data, pieces):
    sizes, delay = parse_pieces(pieces)
    pos = 0
    first = True
    idx = 0
    while pos < len(data):
        if not first:
            time.sleep(delay)
        first = False
        if sizes is None:
            n = 1
        elif idx < len(sizes):
            n = max(1, sizes[idx])
        else:
            n = len(data) - pos
        idx += 1
        sock.sendall(data[pos:pos + n])
        pos += n


def recv_exact(sock, n):
    data = b""
    while len(data) < n:
        chunk = sock.recv(n - len(data))
        if not chunk:
            break
        data += chunk
    return data


class Log:
    """JSON-lines log, one flushed line per entry."""

    def __init__(self, path):
        self.path = path
        self.lock = threading.Lock()
        self.file = open(path, "a", encoding="utf-8")

    def write(self, kind, event, **fields):
        entry = {"t": round(time.monotonic() - START, 4), "kind": kind, "event": event}
        entry.update(fields)
        line = json.dumps(entry, ensure_ascii=True)
        with self.lock:
            self.file.write(line + "\n")
            self.file.flush()

    def clear(self):
        with self.lock:
            self.file.close()
            self.file = open(self.path, "w", encoding="utf-8")


class Fault:
    def __init__(self, arg):
        self.arg = arg
        self.count = {}


class Faults:
    """Active faults: name -> list of Fault (several args allowed for path faults)."""

    ALIASES = {"http404": "404", "http500": "500"}

    def __init__(self):
        self.lock = threading.Lock()
        self.items = {}

    def set(self, text):
        name, sep, arg = text.partition("=")
        name = name.strip()
        if name in self.ALIASES:
            arg = self.ALIASES[name] + ":" + arg
            name = "http_status"
        if not name:
            raise ValueError("empty fault name")
        with self.lock:
            lst = self.items.setdefault(name, [])
            if name in ("http_status", "http_close", "http_truncate", "http_endless", "http_bad_json",
                        "http_delay", "http_slow", "http_split", "refuse", "drop",
                        "http_wrong_shape", "http_uescape", "http_oversize", "http_stall"):
                lst[:] = [f for f in lst if f.arg != arg]
                lst.append(Fault(arg if sep else None))
            else:
                lst[:] = [Fault(arg if sep else None)]

    def clear(self, name):
        with self.lock:
            if name == "all":
                self.items.clear()
            else:
                if name in self.ALIASES:
                    name = "http_status"
                self.items.pop(name, None)

    def get(self, name):
        """The argument of a scalar fault ("" when set without one), or None when not set."""
        with self.lock:
            lst = self.items.get(name)
            if not lst:
                return None
            return lst[-1].arg if lst[-1].arg is not None else ""

    def all(self, name):
        with self.lock:
            return list(self.items.get(name, []))

    def dump(self):
        with self.lock:
            return {k: [f.arg for f in v] for k, v in self.items.items()}


def path_matches(pattern, path):
    if pattern is None or pattern == "" or pattern == "*":
        return True
    return pattern.lstrip("/") == path


class State:
    """Accounts and their data, all texts as CP949 bytes."""

    def __init__(self, seed, seed_dir, data_dir):
        self.lock = threading.RLock()
        self.seed = seed
        self.seed_dir = seed_dir
        self.files_dir = os.path.join(data_dir, "fileSave")
        os.makedirs(self.files_dir, exist_ok=True)
        self.reset()

    def reset(self):
        seed = self.seed
        with self.lock:
            self.users = {}
            self.next_idx = 1000
            self.files = {}
            for acc in seed.get("accounts", []):
                uid = cp(acc["id"])
                u = self.users[uid] = self.new_user(uid)
                u["password"] = cp(acc.get("password", ""))
                u["value"] = int(acc.get("value", 0))
                u["text"] = cp(acc.get("text", ""))[:16]
                u["balance"] = int(acc.get("balance", 0))
                prices = acc.get("prices", {})
                u["prices"] = [int(prices.get("sms", 0)), int(prices.get("lms", 0)),
                               int(prices.get("mms", 0))]
                u["callbacks"] = [[cp(c.get("number", "")), cp(c.get("date", ""))]
                                  for c in acc.get("callbacks", [])]
                for key, members in (("sms", ("idx", "msg")),
                                     ("lms", ("idx", "title", "msg")),
                                     ("mms", ("idx", "title", "msg", "img1", "img2", "img3")),
                                     ("groups", ("idx", "grpname")),
                                     ("entries", ("idx", "groupname", "credate", "hpno", "name",
                                                  "etc"))):
                    u[key] = [{m: cp(item.get(m, "")) for m in members}
                              for item in acc.get(key, [])]
            for name, source in seed.get("files", {}).items():
                if "base64" in source:
                    data = base64.b64decode(source["base64"])
                else:
                    p = source.get("path", "")
                    if not os.path.isabs(p):
                        p = os.path.join(self.seed_dir, p)
                    with open(p, "rb") as f:
                        data = f.read(MAX_UPLOAD + 1)[:MAX_UPLOAD]
                self.store_file(cp(name), data)
            self.send_texts = (cp(seed.get("send", {}).get("text1", "OK"))[:4],
                               cp(seed.get("send", {}).get("text3", "R"))[:8])
            self.notice = cp(seed.get("notice", ""))
            upd = seed.get("update", {})
            self.update = {"version": str(upd.get("version", "1.0.0")),
                           "exe_path": self.resolve(upd.get("exe_path", "")),
                           "sig_path": self.resolve(upd.get("sig_path", "")),
                           "size": upd.get("size")}

    def resolve(self, p):
        if not p:
            return ""
        return p if os.path.isabs(p) else os.path.join(self.seed_dir, p)

    @staticmethod
    def new_user(uid):
        return {"id": uid, "password": None, "value": 0, "text": b"", "balance": 0,
                "prices": [0, 0, 0], "callbacks": [], "sms": [], "lms": [], "mms": [],
                "groups": [], "entries": []}

    def user(self, uid):
        """The user's state (created empty for an id the seed does not know)."""
        with self.lock:
            if uid not in self.users:
                self.users[uid] = self.new_user(uid)
            return self.users[uid]

    def account(self, uid):
        with self.lock:
            u = self.users.get(uid)
            return u if u and u["password"] is not None else None

    def take_idx(self):
        with self.lock:
            self.next_idx += 1
            return str(self.next_idx).encode("ascii")

    def store_file(self, name, data):
        """Stores a picture under a name; the name is never used as a path."""
        digest = hashlib.sha256(name).hexdigest()
        path = os.path.join(self.files_dir, digest + ".bin")
        with open(path, "wb") as f:
            f.write(data)
        with self.lock:
            self.files[name] = path

    def load_file(self, name):
        with self.lock:
            path = self.files.get(name)
        if not path:
            return None
        with open(path, "rb") as f:
            return f.read()

    def dump(self):
        with self.lock:
            users = {}
            for uid, u in self.users.items():
                d = {}
                for k, v in u.items():
                    if k in ("id", "password", "text"):
                        d[k] = uni(v) if v is not None else None
                    elif k == "callbacks":
                        d[k] = [[uni(a), uni(b)] for a, b in v]
                    elif isinstance(v, list) and v and isinstance(v[0], dict):
                        d[k] = [{m: uni(x) for m, x in item.items()} for item in v]
                    else:
                        d[k] = v
                users[uni(uid)] = d
            files = {uni(n): os.path.getsize(p) for n, p in self.files.items()}
            return {"users": users, "files": files, "update": self.update}


class Sim:
    def __init__(self, args, seed, seed_dir):
        self.args = args
        self.data_dir = args.data_dir
        self.log = Log(args.log)
        self.faults = Faults()
        for f in args.fault or []:
            self.faults.set(f)
        self.state = State(seed, seed_dir, self.data_dir)
        self.conn_lock = threading.Lock()
        self.conn_seq = 0
        self.login_conns = {}  # conn id -> (socket, user id or None, accepted, write lock)
        self.run_seq = 0
        self.records_full = args.records_log != "summary"
        self.listeners = {}
        self.stopping = False
        self.violations = []
        self.violations_lock = threading.Lock()

    def next_conn(self):
        with self.conn_lock:
            self.conn_seq += 1
            return self.conn_seq

    # ---------------------------------------------------------------- listeners

    def open_listener(self, name, port):
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        s.bind((self.args.host, port))
        s.listen(64)
        return s

    def start_listener(self, name, port, handler):
        s = self.open_listener(name, port)
        actual = s.getsockname()[1]
        self.listeners[name] = {"sock": s, "port": actual, "handler": handler,
                                "default_rcvbuf": s.getsockopt(socket.SOL_SOCKET,
                                                               socket.SO_RCVBUF)}
        t = threading.Thread(target=self.accept_loop, args=(name,), daemon=True)
        t.start()
        return actual

    def hold_port(self, port):
        """A socket bound to port that does not listen: connects to it are refused, and no
        other program can take the port while the refuse fault lasts (it is bound without
        SO_REUSEADDR where the port allows it)."""
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        try:
            s.bind((self.args.host, port))
        except OSError:
            s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            try:
                s.bind((self.args.host, port))
            except OSError:
                s.close()
                return None
        return s

    def refused(self, name):
        for f in self.faults.all("refuse"):
            if f.arg in (name, "all", None, ""):
                return True
        return False

    def dropped(self, name):
        for f in self.faults.all("drop"):
            if f.arg in (name, "all", None, ""):
                return True
        return False

    def await_listeners(self, bound=10.0):
        """Waits (within bound seconds) until every listener is closed or open as the refuse
        faults say, so that a fault set or cleared is in force when its control page answers."""
        until = time.monotonic() + bound
        while time.monotonic() < until and not self.stopping:
            if all((info["sock"] is None) == self.refused(name)
                   for name, info in self.listeners.items() if name != "control"):
                return
            time.sleep(0.01)

    def accept_loop(self, name):
        info = self.listeners[name]
        while not self.stopping:
            if name != "control" and self.refused(name):
                if info["sock"] is not None:
                    info["sock"].close()
                    info["sock"] = None
                    info["held"] = self.hold_port(info["port"])
                time.sleep(0.02)
                continue
            if info["sock"] is None:
                if info.get("held") is not None:
                    info["held"].close()
                    info["held"] = None
                try:
                    info["sock"] = self.open_listener(name, info["port"])
                except OSError:
                    time.sleep(0.05)
                    continue
            s = info["sock"]
            if name == "send":
                slow = self.faults.get("slow_read")
                want = info["default_rcvbuf"]
                if slow is not None:
                    parts = slow.split(":")
                    want = int(parts[2]) if len(parts) > 2 and parts[2] else 2048
                try:
                    s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, want)
                except OSError:
                    pass
            try:
                r, _, _ = select.select([s], [], [], 0.05)
            except (OSError, ValueError):
                continue
            if not r:
                continue
            try:
                conn, peer = s.accept()
            except OSError:
                continue
            cid = self.next_conn()
            kind = {"web": "http", "control": "control"}.get(name, name)
            self.log.write(kind, "open", conn=cid, peer="%s:%d" % peer)
            if name != "control" and self.dropped(name):
                conn.close()
                self.log.write(kind, "close", conn=cid, reason="drop fault")
                continue
            t = threading.Thread(target=self.run_handler, args=(info["handler"], conn, cid, kind),
                                 daemon=True)
            t.start()

    def run_handler(self, handler, conn, cid, kind):
        reason = "peer"
        try:
            conn.settimeout(max(1.0, self.args.lifetime))
            reason = handler(conn, cid) or "peer"
        except (OSError, ValueError) as e:
            reason = "error: %s" % e
        finally:
            try:
                conn.close()
            except OSError:
                pass
            self.log.write(kind, "close", conn=cid, reason=reason)

    # ---------------------------------------------------------------- login

    def alive(self, sock):
        try:
            r, _, _ = select.select([sock], [], [], 0)
            if r:
                data = sock.recv(1, socket.MSG_PEEK)
                return bool(data)
            return True
        except OSError:
            return False

    def other_login_open(self, uid, cid):
        with self.conn_lock:
            others = [v for k, v in self.login_conns.items()
                      if k != cid and v["id"] == uid and v["accepted"]]
        return [o for o in others if self.alive(o["sock"])]

    def handle_login(self, conn, cid):
        entry = {"sock": conn, "id": None, "accepted": False, "wlock": threading.Lock()}
        with self.conn_lock:
            self.login_conns[cid] = entry
        try:
            req = recv_exact(conn, 40)
            if len(req) < 40:
                self.log.write("login", "short_request", conn=cid, hex=req.hex())
                return "short request"
            command, length = struct.unpack(">ii", req[:8])
            uid = req[8:24].split(b"\0", 1)[0]
            pwd = req[24:40].split(b"\0", 1)[0]
            entry["id"] = uid
            if command != 1 or length != 32:
                self.log.write("login", "request", conn=cid, hex=req.hex(), command=command,
                               length=length, id=safe_text(uid), id_hex=uid.hex(),
                               password_hex=pwd.hex(), result=None, reply_hex="")
                return "bad request header"
            acc = self.state.account(uid)
            if acc is None or acc["password"] != pwd:
                result = 2
            else:
                result = 0
                if self.other_login_open(uid, cid):
                    deadline = time.monotonic() + 0.3
                    while time.monotonic() < deadline and self.other_login_open(uid, cid):
                        time.sleep(0.02)
                    if self.other_login_open(uid, cid):
                        result = 1
            forced = self.faults.get("login_result")
            if forced:
                result = int(forced)
            value = acc["value"] if acc and result == 0 else 0
            text = acc["text"] if acc and result == 0 else b""
            reply = struct.pack(">iiii", 2, 24, result, value) + text[:16].ljust(16, b"\0")
            unknown = self.faults.get("login_unknown")
            if unknown is not None:
                reply = struct.pack(">iii", int(unknown or "99"), 4, 0)
            if self.faults.get("login_close_before_reply") is not None:
                reply = b""
            self.log.write("login", "request", conn=cid, hex=req.hex(), command=command,
                           length=length, id=safe_text(uid), id_hex=uid.hex(),
                           password_hex=pwd.hex(), result=result, reply_hex=reply.hex())
            if not reply:
                return "close before reply fault"
            delay = self.faults.get("login_delay")
            if delay:
                time.sleep(min(float(delay), 60000.0) / 1000.0)
            if result == 0 and unknown is None:
                entry["accepted"] = True
            split = self.faults.get("login_split")
            with entry["wlock"]:
                if split:
                    write_pieces(conn, reply, split)
                else:
                    conn.sendall(reply)
            if self.faults.get("login_close_after_reply") is not None:
                conn.shutdown(socket.SHUT_RDWR)
                return "close after reply fault"
            while True:
                data = conn.recv(4096)
                if not data:
                    return "peer"
                self.log.write("login", "unexpected", conn=cid, hex=data.hex())
        finally:
            with self.conn_lock:
                self.login_conns.pop(cid, None)

    def push_login(self, data, uid=None):
        with self.conn_lock:
            targets = [(k, v) for k, v in self.login_conns.items()
                       if uid is None or v["id"] == uid]
        n = 0
        for k, v in targets:
            try:
                with v["wlock"]:
                    v["sock"].sendall(data)
                self.log.write("login", "push", conn=k, hex=data.hex())
                n += 1
            except OSError:
                pass
        return n

    def send_result(self, uid, status, count):
        if self.faults.get("no_send_result") is not None:
            return
        delay = self.faults.get("send_result_delay")
        if delay:
            time.sleep(min(float(delay), 60000.0) / 1000.0)
        forced = self.faults.get("send_result")
        if forced:
            status = int(forced)
        msg = struct.pack(">iiii", 7, 8, status, count)
        ack = self.faults.get("delivery_ack") is not None
        with self.conn_lock:
            targets = [(k, v) for k, v in self.login_conns.items()
                       if v["id"] == uid and v["accepted"]]
        for k, v in targets:
            try:
                with v["wlock"]:
                    v["sock"].sendall(msg)
                self.log.write("login", "send_result", conn=k, id=safe_text(uid), status=status,
                               count=count, hex=msg.hex())
                if ack:
                    a = struct.pack(">iii", 100, 4, count)
                    with v["wlock"]:
                        v["sock"].sendall(a)
                    self.log.write("login", "delivery_ack", conn=k, hex=a.hex())
            except OSError:
                pass

    def logged_in(self, uid):
        with self.conn_lock:
            targets = [v for v in self.login_conns.values() if v["id"] == uid and v["accepted"]]
        return any(self.alive(v["sock"]) for v in targets)

    # ---------------------------------------------------------------- send

    def handle_send(self, conn, cid):
        req = recv_exact(conn, 36)
        if len(req) < 36:
            self.log.write("send", "short_check", conn=cid, hex=req.hex())
            return "short check request"
        typ, length, kind = struct.unpack(">iii", req[:12])
        uid = req[12:28].split(b"\0", 1)[0]
        count, estimate = struct.unpack(">ii", req[28:36])
        fields = dict(conn=cid, hex=req.hex(), type=typ, length=length, msg_kind=kind,
                      id=safe_text(uid), id_hex=uid.hex(), count=count, estimate=estimate)
        if typ != 3 or length != 28 or kind not in (0, 1, 2):
            self.log.write("send", "check", result=None, reply_hex="", **fields)
            return "bad check request"
        acc = self.state.account(uid)
        if not self.logged_in(uid):
            result = 1
        elif acc is not None and count * acc["prices"][kind] > acc["balance"]:
            result = 2
        else:
            result = 0
        forced = self.faults.get("check_result")
        if forced:
            result = int(forced)
        with self.conn_lock:
            self.run_seq += 1
            run = self.run_seq
        t1, t3 = self.state.send_texts
        t3 = (t3 + str(run).encode("ascii"))[:8]
        rtype = int(self.faults.get("check_type") or 4)
        reply = (struct.pack(">iii", rtype, 40, result) + t1.ljust(4, b"\0")
                 + now_text().ljust(24, b"\0") + t3.ljust(8, b"\0"))
        if self.faults.get("check_close_before_reply") is not None:
            reply = b""
        self.log.write("send", "check", result=result, reply_hex=reply.hex(), **fields)
        if not reply:
            return "close before reply fault"
        delay = self.faults.get("check_delay")
        if delay:
            time.sleep(min(float(delay), 60000.0) / 1000.0)
        split = self.faults.get("check_split")
        if split:
            write_pieces(conn, reply, split)
        else:
            conn.sendall(reply)
        if self.faults.get("check_close_after_reply") is not None:
            conn.shutdown(socket.SHUT_RDWR)
            return "close after reply fault"
        if result != 0 or rtype != 4:
            # The client closes; drain whatever comes.
            while conn.recv(4096):
                pass
            return "peer"
        return self.read_records(conn, cid, uid, kind)

    def read_records(self, conn, cid, uid, kind):
        expected = (12, 13, 22)[kind]
        close_after = self.faults.get("send_close_after")
        close_after = int(close_after) if close_after else None
        slow = self.faults.get("slow_read")
        size, pause = 65536, 0.0
        if slow is not None:
            parts = slow.split(":")
            size = max(1, int(parts[0] or 16))
            pause = (float(parts[1]) if len(parts) > 1 and parts[1] else 20.0) / 1000.0
        slow_until = time.monotonic() + SLOW_READ_BOUND
        buf = b""
        records = 0
        valid = 0
        reason = "peer"
        while True:
            if close_after is not None and records >= close_after:
                # A clean close: the end of the stream, then what the client still sends is
                # read and dropped until it closes too (a close with unread bytes would reset
                # the connection instead).
                conn.shutdown(socket.SHUT_WR)
                drain_until = time.monotonic() + SLOW_READ_BOUND
                conn.settimeout(1.0)
                while time.monotonic() < drain_until:
                    try:
                        if not conn.recv(65536):
                            break
                    except socket.timeout:
                        continue
                    except OSError:
                        break
                reason = "send_close_after fault"
                break
            if pause and time.monotonic() < slow_until:
                time.sleep(pause)
                data = conn.recv(size)
            else:
                data = conn.recv(65536)
            if not data:
                break
            buf += data
            while True:
                pos = buf.find(b"\x02")
                if pos < 0:
                    break
                rec = buf[:pos]
                buf = buf[pos + 1:]
                ok = self.log_record(cid, records, rec, uid, kind, expected)
                records += 1
                valid += 1 if ok else 0
                if close_after is not None and records >= close_after:
                    break
            if len(buf) > MAX_RECORD_BUFFER:
                self.log.write("send", "overflow", conn=cid, size=len(buf))
                buf = b""
                records += 1
        if buf:
            self.log.write("send", "incomplete", conn=cid, hex=buf[:8192].hex(), size=len(buf))
        status = 1 if records == valid else 2
        self.log.write("send", "end", conn=cid, id=safe_text(uid), records=records, valid=valid,
                       status=status, trailing_hex=buf[:8192].hex())
        if records:
            acc = self.state.account(uid)
            if acc is not None and status == 1:
                with self.state.lock:
                    acc["balance"] -= valid * acc["prices"][kind]
            threading.Thread(target=self.send_result, args=(uid, status, valid),
                             daemon=True).start()
        return reason

    def log_record(self, cid, index, rec, uid, kind, expected):
        parts = rec.split(b"\x04")
        problems = []
        if len(parts) != expected:
            problems.append("field count %d, expected %d" % (len(parts), expected))
        else:
            if parts[0] != uid:
                problems.append("field 1 is not the id")
            tag = parts[4] if kind == 0 else parts[5]
            flag = parts[5] if kind == 0 else parts[6]
            if tag != b"0.0":
                problems.append("record tag is not 0.0")
            if flag not in (b"N", b"Y"):
                problems.append("send flag is not N or Y")
        if len(rec) + 1 > 4095:
            problems.append("record longer than 4095 bytes")
        ok = not problems
        if self.records_full or not ok:
            self.log.write("send", "record", conn=cid, index=index, hex=rec.hex(),
                           fields_hex=[p.hex() for p in parts],
                           fields=[safe_text(p) for p in parts], field_count=len(parts),
                           valid=ok, problems=problems)
        return ok

    # ---------------------------------------------------------------- HTTP

    def read_request(self, conn, buf):
        """Reads one request; returns (request dict or None, rest of buffer)."""
        while b"\r\n\r\n" not in buf:
            if len(buf) > MAX_HEADER:
                return {"error": 431}, b""
            data = conn.recv(65536)
            if not data:
                return None, b""
            buf += data
        head, _, buf = buf.partition(b"\r\n\r\n")
        lines = head.split(b"\r\n")
        while lines and not lines[0]:
            lines.pop(0)
        if not lines:
            return {"error": 400}, b""
        parts = lines[0].split(b" ")
        if len(parts) < 2:
            return {"error": 400}, b""
        method = parts[0].decode("latin-1")
        target = b" ".join(parts[1:-1]) if len(parts) > 2 else parts[1]
        version = parts[-1].decode("latin-1") if len(parts) > 2 else "HTTP/1.0"
        headers = []
        for ln in lines[1:]:
            name, _, value = ln.partition(b":")
            headers.append((name.strip().decode("latin-1"), value.strip().decode("latin-1")))
        hmap = {k.lower(): v for k, v in headers}
        body = b""
        if hmap.get("expect", "").lower() == "100-continue":
            conn.sendall(b"HTTP/1.1 100 Continue\r\n\r\n")
        if "chunked" in hmap.get("transfer-encoding", "").lower():
            while True:
                while b"\r\n" not in buf:
                    data = conn.recv(65536)
                    if not data:
                        return None, b""
                    buf += data
                    if len(buf) > MAX_BODY:
                        return {"error": 413}, b""
                line, _, buf = buf.partition(b"\r\n")
                try:
                    n = int(line.split(b";")[0].strip(), 16)
                except ValueError:
                    return {"error": 400}, b""
                if n == 0:
                    while b"\r\n" not in buf:
                        data = conn.recv(4096)
                        if not data:
                            break
                        buf += data
                    _, _, buf = buf.partition(b"\r\n")
                    break
                if len(body) + n > MAX_BODY:
                    return {"error": 413}, b""
                while len(buf) < n + 2:
                    data = conn.recv(65536)
                    if not data:
                        return None, b""
                    buf += data
                body += buf[:n]
                buf = buf[n + 2:]
        else:
            try:
                length = int(hmap.get("content-length", "0") or "0")
            except ValueError:
                return {"error": 400}, b""
            if length < 0 or length > MAX_BODY:
                return {"error": 413}, b""
            while len(buf) < length:
                data = conn.recv(min(1 << 20, length - len(buf) + 65536))
                if not data:
                    return None, b""
                buf += data
            body, buf = buf[:length], buf[length:]
        return {"method": method, "target": target, "version": version, "headers": headers,
                "hmap": hmap, "body": body}, buf

    @staticmethod
    def split_target(target):
        t = target
        m = re.match(rb"^[A-Za-z][A-Za-z0-9+.-]*://[^/]*", t)
        if m:
            t = t[m.end():]
        t = t.split(b"#", 1)[0]
        raw_path, _, raw_query = t.partition(b"?")
        while raw_path.startswith(b"/"):
            raw_path = raw_path[1:]
        path = percent_decode(raw_path)
        return path, parse_query(raw_query)

    @staticmethod
    def parse_multipart(content_type, body):
        m = re.search(r'boundary=("([^"]*)"|[^;\s]+)', content_type, re.I)
        if not m:
            return None
        boundary = (m.group(2) if m.group(2) is not None else m.group(1)).encode("latin-1")
        delim = b"--" + boundary
        parts = []
        pos = body.find(delim)
        if pos < 0:
            return None
        while True:
            pos += len(delim)
            if body[pos:pos + 2] == b"--":
                break
            if body[pos:pos + 2] == b"\r\n":
                pos += 2
            nxt = body.find(b"\r\n" + delim, pos)
            if nxt < 0:
                return None
            part = body[pos:nxt]
            head, sep, content = part.partition(b"\r\n\r\n")
            if not sep:
                return None
            name = filename = None
            for hl in head.split(b"\r\n"):
                if hl.lower().startswith(b"content-disposition:"):
                    mn = re.search(rb'(?:^|;)\s*name="([^"]*)"', hl[20:])
                    mf = re.search(rb'(?:^|;)\s*filename="([^"]*)"', hl[20:])
                    name = mn.group(1) if mn else None
                    filename = mf.group(1) if mf else None
            parts.append({"name": name or b"", "filename": filename, "value": content})
            pos = nxt + 2
        return parts

    def http_reply(self, conn, status, body, ctype="text/plain; charset=euc-kr", keep=True,
                   path="", extra=None):
        reasons = {200: "OK", 400: "Bad Request", 404: "Not Found", 413: "Payload Too Large",
                   431: "Request Header Fields Too Large", 500: "Internal Server Error",
                   503: "Service Unavailable"}
        declared = len(body)
        truncate = any(path_matches(f.arg, path) for f in self.faults.all("http_truncate"))
        if truncate:
            declared = len(body) + 100
            keep = False
        head = ("HTTP/1.1 %d %s\r\nContent-Type: %s\r\nContent-Length: %d\r\n"
                "Connection: %s\r\n" % (status, reasons.get(status, "Status"), ctype, declared,
                                        "keep-alive" if keep else "close"))
        if extra:
            head += extra
        data = head.encode("latin-1") + b"\r\n" + body
        for f in self.faults.all("http_delay"):
            ms, _, p = (f.arg or "0").partition(":")
            if path_matches(p, path) and not path.startswith("__sim/"):
                time.sleep(min(float(ms or 0), 60000.0) / 1000.0)
        slow = [f for f in self.faults.all("http_slow")
                if path_matches((f.arg or "").partition(":")[2], path)]
        split = [f for f in self.faults.all("http_split")
                 if path_matches((f.arg or "").partition(":")[2], path)]
        if slow:
            ms = min(float((slow[-1].arg or "20").partition(":")[0] or 20), 5000.0)
            for pos in range(0, len(data), 16):
                if pos:
                    time.sleep(ms / 1000.0)
                conn.sendall(data[pos:pos + 16])
        elif split:
            write_pieces(conn, data, (split[-1].arg or "1").partition(":")[0])
        else:
            conn.sendall(data)
        if truncate:
            conn.shutdown(socket.SHUT_RDWR)
        return keep

    def endless_reply(self, conn, length):
        """Streams zero bytes after a 200 head until the peer stops taking them."""
        head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
        if length:
            head += "Content-Length: %d\r\n" % int(length)
        head += "Connection: close\r\n\r\n"
        limit = min(int(length) if length else ENDLESS_BYTES, ENDLESS_BYTES)
        chunk = bytes(64 * 1024)
        sent = 0
        deadline = time.monotonic() + ENDLESS_SECONDS
        try:
            conn.sendall(head.encode("latin-1"))
            while sent < limit and time.monotonic() < deadline:
                piece = chunk[:min(len(chunk), limit - sent)]
                conn.sendall(piece)
                sent += len(piece)
        except OSError:
            pass
        return sent

    def status_fault(self, path):
        """The status a http_status fault gives this request to path, or None."""
        hit = None
        for f in self.faults.all("http_status"):
            parts = (f.arg or "").split(":")
            if len(parts) < 2:
                continue
            code, pat = int(parts[0]), parts[1]
            nth = int(parts[2]) if len(parts) > 2 and parts[2] else None
            if not path_matches(pat, path):
                continue
            with self.faults.lock:
                f.count[path] = f.count.get(path, 0) + 1
                n = f.count[path]
            if nth is None or n == nth:
                hit = code
        return hit

    def handle_http(self, conn, cid, server):
        buf = b""
        kind = {"web": "http", "update": "update", "control": "control"}[server]
        while True:
            req, buf = self.read_request(conn, buf)
            if req is None:
                return "peer"
            if "error" in req:
                self.http_reply(conn, req["error"], b"bad request\n", keep=False)
                self.log.write(kind, "bad_request", conn=cid, status=req["error"])
                return "bad request"
            path_b, query = self.split_target(req["target"])
            path = path_b.decode("latin-1")
            form = None
            ctype = req["hmap"].get("content-type", "")
            if req["method"] == "POST":
                if "multipart/form-data" in ctype.lower():
                    form = self.parse_multipart(ctype, req["body"])
            keep = req["hmap"].get("connection", "").lower() != "close" and \
                req["version"] != "HTTP/1.0"
            is_control = path.startswith("__sim/") and server in ("web", "control")
            fault = None
            if is_control:
                status, body, rtype = self.control(path[6:], query)
            else:
                endless = [f for f in self.faults.all("http_endless")
                           if path_matches((f.arg or "").partition(":")[0], path)]
                if any(path_matches(f.arg, path) for f in self.faults.all("http_close")):
                    fault = "http_close"
                elif endless:
                    fault = "http_endless"
                    status, body, rtype = 200, b"", "application/octet-stream"
                else:
                    code = self.status_fault(path)
                    if code is not None:
                        fault = "http_status"
                        status, body, rtype = code, b"<html><body>error %d</body></html>" % code, \
                            "text/html"
                    elif server == "update":
                        status, body, rtype = self.update_page(path, query)
                    else:
                        why = self.write_problem(req, path, query, form)
                        if why is not None:
                            fault = "violation"
                            status, body, rtype = 400, b"violation: " + why.encode() + b"\n", \
                                "text/plain"
                            self.violation(cid, req, path_b, why)
                        else:
                            status, body, rtype = self.web_page(req["method"], path_b, query,
                                                                form)
            entry = dict(conn=cid, method=req["method"], target=safe_text(req["target"]),
                         target_hex=req["target"].hex(), path=safe_text(path_b),
                         query={safe_text(n): safe_text(v) for n, v in query},
                         query_hex=[[n.hex(), v.hex()] for n, v in query],
                         headers=[[k, v] for k, v in req["headers"]],
                         body_hex=req["body"].hex() if len(req["body"]) <= 4 * 1024 * 1024
                         else req["body"][:4 * 1024 * 1024].hex(),
                         body_size=len(req["body"]),
                         form=[{"name": safe_text(p["name"]),
                                "filename": safe_text(p["filename"])
                                if p["filename"] is not None else None,
                                "value_hex": p["value"].hex() if len(p["value"]) <= 65536 else "",
                                "value": safe_text(p["value"][:4096]),
                                "size": len(p["value"])} for p in form]
                         if form is not None else None,
                         status=None if fault == "http_close" else status, fault=fault)
            self.log.write(kind, "request", **entry)
            if fault == "http_close":
                return "http_close fault"
            if fault == "http_endless":
                sent = self.endless_reply(conn, (endless[-1].arg or "").partition(":")[2])
                self.log.write(kind, "endless", conn=cid, bytes_sent=sent)
                return "http_endless fault"
            if not is_control and server == "web" and fault is None:
                stream = self.streamed_fault(conn, path, query, status, body, rtype)
                if stream is not None:
                    return stream
            if not self.http_reply(conn, status, body, rtype, keep, path):
                return "reply closed"

    # ---------------------------------------------------------------- what the server accepts

    def violation(self, cid, req, path_b, why):
        """Records a write the server refuses: logged and kept for /__sim/violations."""
        entry = {"conn": cid, "method": req["method"], "path": safe_text(path_b), "why": why}
        with self.violations_lock:
            self.violations.append(entry)
        self.log.write("http", "violation", **entry)

    def write_problem(self, req, path, query, form):
        """Why the server refuses this request, or None; only writes are checked."""
        st = self.state

        def account_exists(uid):
            return st.account(uid) is not None

        def group_exists(uid, name):
            with st.lock:
                u = st.account(uid)
                return u is not None and any(g["grpname"] == name for g in u["groups"])
        if req["method"] == "GET":
            if path in wire_checks.STATE_GETS:
                return wire_checks.get_problem(path, query, account_exists)
            return None
        if req["method"] != "POST":
            return None
        if query:
            return "a post with a query"
        why = wire_checks.headers_problem(req["hmap"], req["body"])
        if why:
            return why
        if form is None:
            return "the body is not a multipart form with the fixed boundary"
        if wire_checks.rebuild_multipart(form) != req["body"]:
            return "the multipart body is not laid out as the client's form writer lays it out"
        return wire_checks.post_problem(path, form, account_exists, group_exists)

    # ---------------------------------------------------------------- streamed faults

    def streamed_fault(self, conn, path, query, status, body, rtype):
        """Serves an oversize or a stalled reply when such a fault matches; returns the close
        reason, or None when no such fault applies."""
        if any(path_matches(f.arg, path) for f in self.faults.all("http_oversize")):
            self.send_oversize(conn, path, dict(query).get(b"cid", b""), rtype)
            return "oversize fault"
        if any(path_matches(f.arg, path) for f in self.faults.all("http_stall")):
            head = ("HTTP/1.1 %d OK\r\nContent-Type: %s\r\nContent-Length: %d\r\n"
                    "Connection: close\r\n\r\n" % (status, rtype, len(body))).encode("latin-1")
            conn.sendall(head + body[:len(body) // 2])
            deadline = time.monotonic() + min(STALL_BOUND, self.args.lifetime)
            while time.monotonic() < deadline and not self.stopping:
                r, _, _ = select.select([conn], [], [], 0.1)
                if r and not conn.recv(65536):
                    return "stall fault: peer gave up"
            return "stall fault: bound reached"
        return None

    def send_oversize(self, conn, path, uid, rtype):
        """A page one piece larger than the client's cap for its kind (1 MiB for "|" pages,
        64 MiB for the JSON lists, 1 MiB otherwise), written a piece at a time."""
        if path in JSON_PAGES:
            cap = JSON_PAGE_CAP
            start = b"{" + json_bytes_string(uid) + b":["
            piece = b'{"idx":"1","msg":"' + b"x" * 4000 + b'"},\n'
            end = b'{"idx":"2","msg":"end"}]}\n'
        else:
            cap = PIPE_PAGE_CAP
            start = b""
            piece = b"0212345678|" * 372
            end = b"0212345678"
        count = (cap - len(start) - len(end)) // len(piece) + 2
        total = len(start) + count * len(piece) + len(end)
        conn.sendall(("HTTP/1.1 200 OK\r\nContent-Type: %s\r\nContent-Length: %d\r\n"
                      "Connection: close\r\n\r\n" % (rtype, total)).encode("latin-1") + start)
        batch = piece * max(1, 65536 // len(piece))
        per = max(1, 65536 // len(piece))
        sent = 0
        while sent + per <= count:
            conn.sendall(batch)
            sent += per
        if sent < count:
            conn.sendall(piece * (count - sent))
        conn.sendall(end)

    # ---------------------------------------------------------------- pages

    def control(self, cmd, query):
        q = {n.decode("latin-1"): v.decode("latin-1") for n, v in query}
        try:
            if cmd == "fault":
                if "set" in q:
                    self.faults.set(q["set"])
                if "clear" in q:
                    self.faults.clear(q["clear"])
                self.await_listeners()
                return 200, b"ok\n", "text/plain"
            if cmd == "violations":
                with self.violations_lock:
                    return 200, json.dumps(self.violations).encode(), "application/json"
            if cmd == "faults":
                return 200, json.dumps(self.faults.dump()).encode(), "application/json"
            if cmd == "push_login":
                data = bytes.fromhex(q.get("hex", ""))
                uid = dict(query).get(b"id")
                n = self.push_login(data, uid)
                return 200, b"%d\n" % n, "text/plain"
            if cmd == "state":
                return 200, json.dumps(self.state.dump(), ensure_ascii=False).encode("utf-8"), \
                    "application/json; charset=utf-8"
            if cmd == "log_clear":
                self.log.clear()
                return 200, b"ok\n", "text/plain"
            if cmd == "update":
                with self.state.lock:
                    u = self.state.update
                    if "version" in q:
                        u["version"] = q["version"]
                    if "exe_path" in q:
                        u["exe_path"] = q["exe_path"]
                    if "sig_path" in q:
                        u["sig_path"] = q["sig_path"]
                    if "size" in q:
                        u["size"] = int(q["size"]) if q["size"] else None
                return 200, b"ok\n", "text/plain"
            if cmd == "addrbook":
                uid = dict(query).get(b"id", b"")
                groups = max(0, min(int(q.get("groups", "0")), 10000))
                entries = max(0, min(int(q.get("entries", "0")), 1000000))
                with self.state.lock:
                    u = self.state.user(uid)
                    u["groups"], u["entries"], self.state.next_idx = generated_address_book(
                        groups, entries, self.state.next_idx)
                return 200, b"ok\n", "text/plain"
            if cmd == "reset":
                self.state.reset()
                return 200, b"ok\n", "text/plain"
            if cmd == "ping":
                return 200, b"pong\n", "text/plain"
        except (ValueError, KeyError) as e:
            return 400, ("error: %s\n" % e).encode(), "text/plain"
        return 404, b"unknown command\n", "text/plain"

    def update_page(self, path, query):
        with self.state.lock:
            u = dict(self.state.update)
        if path == GATEWAY_PAGE:
            override = self.faults.get("update_reply")
            if override is not None:
                try:
                    text = override.encode("latin-1")
                except UnicodeEncodeError:
                    text = override.encode("cp949", errors="replace")
                return 200, text, "text/plain"
            if u["version"] == "0":
                return 200, b"0", "text/plain"
            size = u["size"]
            if size is None:
                try:
                    size = os.path.getsize(u["exe_path"]) if u["exe_path"] else 0
                except OSError:
                    size = 0
            return 200, ("%s|%d" % (u["version"], size)).encode("latin-1"), "text/plain"
        for page, key in (("nologo/pellora.exe", "exe_path"),
                          ("nologo/pellora.exe.sig", "sig_path")):
            if path == page:
                try:
                    with open(u[key], "rb") as f:
                        return 200, f.read(256 * 1024 * 1024), "application/octet-stream"
                except OSError:
                    return 404, b"not found\n", "text/plain"
        return 404, b"not found\n", "text/plain"

    def web_page(self, method, path_b, query, form):
        path = path_b.decode("latin-1")
        q = {}
        for n, v in query:
            q.setdefault(n, v)
        st = self.state
        if path.startswith("fileSave/"):
            data = st.load_file(path_b[len("fileSave/"):])
            if data is None:
                return 404, b"<html><body>not found</body></html>", "text/html"
            return 200, data, "image/jpeg"
        if method == "POST":
            return self.post_page(path, form)
        uid = q.get(b"cid", b"")
        plain = "text/plain; charset=euc-kr"
        bad_json = any(path_matches(f.arg, path) for f in self.faults.all("http_bad_json"))
        if path in JSON_PAGES and bad_json:
            return 200, b'{"' + uid + b'" : [ {"idx" : "1", "msg" : ', plain
        with st.lock:
            if path == "ClientStatview.jsp":
                u = st.user(uid)
                bal = u["balance"]
                vals = [with_commas(bal)] + [str(p).encode() for p in u["prices"]] + \
                       [str(bal // p if p > 0 and bal > 0 else 0).encode() for p in u["prices"]]
                return 200, b"|".join(vals), plain
            if path == "Rcvcallbackview.jsp":
                nums = [c[0] for c in st.user(uid)["callbacks"] if c[0]]
                return 200, b"|".join(nums), plain
            if path == "Rcvcallbackviewdetail.jsp":
                vals = []
                for n, d in st.user(uid)["callbacks"]:
                    if n:
                        vals += [n, d or b"-"]
                return 200, b"|".join(vals), plain
            if path == "delcallback.jsp":
                u = st.user(uid)
                num = q.get(b"callback", b"")
                before = len(u["callbacks"])
                u["callbacks"] = [c for c in u["callbacks"] if c[0] != num]
                return 200, b"OK" if len(u["callbacks"]) < before else b"NONE", plain
            lists = {"getsmsmsg.jsp": ("sms", ("idx", "msg")),
                     "getlmsmsg.jsp": ("lms", ("idx", "title", "msg")),
                     "getmmsmsg.jsp": ("mms", ("idx", "title", "msg", "img1", "img2", "img3")),
                     "getaddrgroup.jsp": ("groups", ("idx", "grpname")),
                     "getaddrdata.jsp": ("entries", ("idx", "groupname", "credate", "hpno",
                                                     "name", "etc"))}
            if path in lists:
                key, members = lists[path]
                items = st.user(uid)[key]
                for f in self.faults.all("http_wrong_shape"):
                    shape, _, pat = (f.arg or "root_array").partition(":")
                    if path_matches(pat, path):
                        return 200, wrong_shape_reply(shape, uid, items, members), plain
                reply = json_list_reply(uid, items, members)
                if any(path_matches(f.arg, path) for f in self.faults.all("http_uescape")):
                    reply = u_escaped(reply)
                return 200, reply, plain
            dels = {"delsmsmsg.jsp": "sms", "dellmsmsg.jsp": "lms", "delmmsmsg.jsp": "mms"}
            if path in dels:
                u = st.user(uid)
                idx = q.get(b"idx", b"")
                before = len(u[dels[path]])
                u[dels[path]] = [m for m in u[dels[path]] if m["idx"] != idx]
                return 200, b"OK" if len(u[dels[path]]) < before else b"NONE", plain
        pages = {"ClientStatMgrd.jsp": "결과조회", "view_reservedata.jsp": "예약조회",
                 "ClientStatMgr.jsp": "충전하기", "ClientNoticeReader.jsp": "공지사항",
                 "ClientUserinit.jsp": "회원정보수정"}
        if path in pages:
            return 200, self.html_page(pages[path], path, query), "text/html; charset=euc-kr"
        return 404, b"<html><body>not found</body></html>", "text/html"

    def html_page(self, title, path, query):
        def esc(b):
            return (b.replace(b"&", b"&amp;").replace(b"<", b"&lt;").replace(b">", b"&gt;")
                    .replace(b'"', b"&quot;"))
        cid = dict(query).get(b"cid", b"")
        body = b"<html><head><meta charset=\"euc-kr\"><title>" + cp(title) + b"</title></head>"
        body += b"<body><h1>" + cp(title) + b"</h1><p id=\"page\">" + esc(path.encode()) + b"</p>"
        body += b"<p id=\"cid\">" + esc(cid) + b"</p>"
        if path == "ClientNoticeReader.jsp":
            body += b"<p id=\"notice\">" + esc(self.state.notice) + b"</p>"
        return body + b"</body></html>\n"

    def post_page(self, path, form):
        plain = "text/plain; charset=euc-kr"
        if form is None:
            return 400, b"bad form\n", plain
        fields = {}
        files = []
        for p in form:
            if p["filename"] is not None:
                files.append(p)
            else:
                fields.setdefault(p["name"], p["value"])
        uid = fields.get(b"m_id")
        if uid is None:
            return 400, b"missing m_id\n", plain
        st = self.state
        for p in files:
            if len(p["value"]) > MAX_UPLOAD:
                return 413, b"file too large\n", plain
        with st.lock:
            u = st.user(uid)
            if path == "setsmsmsg.jsp":
                u["sms"].append({"idx": st.take_idx(),
                                 "msg": unescape_saved(fields.get(b"data", b""))})
                return 200, b"OK", plain
            if path == "setlmsmsg.jsp":
                u["lms"].append({"idx": st.take_idx(),
                                 "title": unescape_saved(fields.get(b"title", b"")),
                                 "msg": unescape_saved(fields.get(b"data", b""))})
                return 200, b"OK", plain
            if path == "setmmsmsg.jsp":
                item = {"idx": st.take_idx(), "title": unescape_saved(fields.get(b"title", b"")),
                        "msg": unescape_saved(fields.get(b"data", b"")),
                        "img1": b"", "img2": b"", "img3": b""}
                for p in files:
                    if p["name"] in (b"img1", b"img2", b"img3") and p["filename"]:
                        st.store_file(p["filename"], p["value"])
                        item[p["name"].decode()] = p["filename"]
                u["mms"].append(item)
                return 200, b"OK", plain
            if path == "uploadmmsimage.jsp":
                stored = 0
                for p in files:
                    if p["name"] in (b"imgfile1", b"imgfile2", b"imgfile3") and p["filename"]:
                        st.store_file(p["filename"], p["value"])
                        stored += 1
                return 200, b"OK %d" % stored, plain
            if path == "setaddrgroup.jsp":
                name = fields.get(b"groupname", b"")
                if not name:
                    return 400, b"missing groupname\n", plain
                if not any(g["grpname"] == name for g in u["groups"]):
                    u["groups"].append({"idx": st.take_idx(), "grpname": name})
                return 200, b"OK", plain
            if path in ("setaddrdata.jsp", "moveaddrgroup.jsp", "deladdrgroup.jsp",
                        "modifyaddrdata.jsp"):
                try:
                    doc = bytes_json_load(fields.get(b"data", b""))
                except ValueError:
                    return 400, b"bad data\n", plain
                rows = doc.get(uid) if isinstance(doc, dict) else None
                if rows is None:
                    rows = []
                if not isinstance(rows, list) or not all(isinstance(r, dict) for r in rows):
                    return 400, b"bad data\n", plain

                def txt(r, k):
                    v = r.get(k.encode(), b"")
                    return v if isinstance(v, bytes) else str(v).encode()
                group = fields.get(b"groupname", b"")
                if path == "setaddrdata.jsp":
                    for r in rows:
                        u["entries"].append({"idx": st.take_idx(), "groupname": group,
                                             "credate": now_text(), "hpno": txt(r, "hpno"),
                                             "name": txt(r, "name"), "etc": txt(r, "etc")})
                    return 200, b"OK %d" % len(rows), plain
                isall = fields.get(b"isall", b"N") == b"Y"
                keys = {(txt(r, "hpno"), txt(r, "name")) for r in rows}

                def chosen(e):
                    return e["groupname"] == group and (isall or (e["hpno"], e["name"]) in keys)
                if path == "moveaddrgroup.jsp":
                    target = fields.get(b"newgroupname", b"")
                    n = 0
                    for e in u["entries"]:
                        if chosen(e):
                            e["groupname"] = target
                            n += 1
                    return 200, b"OK %d" % n, plain
                if path == "deladdrgroup.jsp":
                    before = len(u["entries"])
                    u["entries"] = [e for e in u["entries"] if not chosen(e)]
                    if isall:
                        u["groups"] = [g for g in u["groups"] if g["grpname"] != group]
                    return 200, b"OK %d" % (before - len(u["entries"])), plain
                if path == "modifyaddrdata.jsp":
                    old = (fields.get(b"oldhpno", b""), fields.get(b"oldname", b""))
                    if len(rows) != 1:
                        return 400, b"bad data\n", plain
                    for e in u["entries"]:
                        if e["groupname"] == group and (e["hpno"], e["name"]) == old:
                            e["hpno"] = txt(rows[0], "hpno")
                            e["name"] = txt(rows[0], "name")
                            e["etc"] = txt(rows[0], "etc")
                            return 200, b"OK 1", plain
                    return 200, b"OK 0", plain
        return 404, b"<html><body>not found</body></html>", "text/html"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--host", default="127.0.0.1")
    ap.add_argument("--web-port", type=int, default=0)
    ap.add_argument("--login-port", type=int, default=0)
    ap.add_argument("--send-port", type=int, default=0)
    ap.add_argument("--update-port", type=int, default=0)
    ap.add_argument("--control-port", type=int, default=0)
    ap.add_argument("--seed", default=os.path.join(here, "seed.json"))
    ap.add_argument("--log", default=None)
    ap.add_argument("--data-dir", default=None)
    ap.add_argument("--lifetime", type=float, default=600.0)
    ap.add_argument("--ready-file", default=None)
    ap.add_argument("--fault", action="append", default=[])
    ap.add_argument("--records-log", choices=("full", "summary"), default="full")
    args = ap.parse_args()
    if args.data_dir is None:
        args.data_dir = tempfile.mkdtemp(prefix="pellora-sim-")
    os.makedirs(args.data_dir, exist_ok=True)
    if args.log is None:
        args.log = os.path.join(args.data_dir, "sim.log")
    with open(args.seed, "r", encoding="utf-8") as f:
        seed = json.load(f)
    sim = Sim(args, seed, os.path.dirname(os.path.abspath(args.seed)))
    ports = {"host": args.host}
    ports["web"] = sim.start_listener("web", args.web_port,
                                      lambda c, i: sim.handle_http(c, i, "web"))
    ports["login"] = sim.start_listener("login", args.login_port, sim.handle_login)
    ports["send"] = sim.start_listener("send", args.send_port, sim.handle_send)
    ports["update"] = sim.start_listener("update", args.update_port,
                                         lambda c, i: sim.handle_http(c, i, "update"))
    ports["control"] = sim.start_listener("control", args.control_port,
                                          lambda c, i: sim.handle_http(c, i, "control"))
    line = json.dumps(ports)
    if args.ready_file:
        tmp = args.ready_file + ".tmp"
        with open(tmp, "w") as f:
            f.write(line + "\n")
        os.replace(tmp, args.ready_file)
    print(line, flush=True)
    sim.log.write("control", "ready", **ports)

    done = threading.Event()
    signal.signal(signal.SIGTERM, lambda *a: done.set())
    signal.signal(signal.SIGINT, lambda *a: done.set())
    done.wait(args.lifetime)
    sim.stopping = True
    sim.log.write("control", "stop")
    sys.stdout.flush()
    os._exit(0)


if __name__ == "__main__":
    main()
