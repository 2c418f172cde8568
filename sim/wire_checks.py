"""What the service accepts from a client: every post and every GET that changes state.

Each check returns None for a write the server takes, or a short reason ("why") for one it
refuses. Texts are raw bytes; nothing here converts an encoding.
"""

import json
import re

BOUNDARY = b"--XJ-MPFD-BOUNDARY"
DELIMITER = b"--" + BOUNDARY
CONTENT_TYPE = "multipart/form-data; boundary=--XJ-MPFD-BOUNDARY"
POST_AGENT = "SMS"

# Text fields of each post, in the order the client adds them.
POST_FIELDS = {
    "setsmsmsg.jsp": ("m_id", "data"),
    "setlmsmsg.jsp": ("m_id", "title", "data"),
    "setmmsmsg.jsp": ("m_id", "title", "data"),
    "uploadmmsimage.jsp": ("m_id", "imgcount"),
    "setaddrgroup.jsp": ("m_id", "groupname"),
    "setaddrdata.jsp": ("m_id", "groupname", "data"),
    "moveaddrgroup.jsp": ("m_id", "isall", "groupname", "newgroupname", "data"),
    "deladdrgroup.jsp": ("m_id", "isall", "groupname", "data"),
    "modifyaddrdata.jsp": ("m_id", "groupname", "oldhpno", "oldname", "data"),
}

# File parts a post may carry, in the order they must come.
POST_FILES = {
    "setmmsmsg.jsp": (b"img1", b"img2", b"img3"),
    "uploadmmsimage.jsp": (b"imgfile1", b"imgfile2", b"imgfile3"),
}

# Members of each entry of the address-book "data" JSON, in name order.
DATA_MEMBERS = {
    "setaddrdata.jsp": (b"etc", b"hpno", b"name"),
    "moveaddrgroup.jsp": (b"hpno", b"name"),
    "deladdrgroup.jsp": (b"hpno", b"name"),
    "modifyaddrdata.jsp": (b"etc", b"hpno", b"name"),
}

# GET pages that change state: their query names in order.
STATE_GETS = {
    "delcallback.jsp": (b"mode", b"cid", b"callback"),
    "delsmsmsg.jsp": (b"cid", b"idx"),
    "dellmsmsg.jsp": (b"cid", b"idx"),
    "delmmsmsg.jsp": (b"cid", b"idx"),
}

_HANGUL_UTF8 = re.compile("[\uac00-\ud7a3\u3131-\u318e]")


def text_problem(name, data):
    """Why a text field is not the raw CP949 the server reads, or None."""
    if any(b >= 0x80 for b in data):
        try:
            if _HANGUL_UTF8.search(data.decode("utf-8")):
                return "%s is UTF-8 where CP949 is due" % name
        except UnicodeDecodeError:
            pass
    try:
        data.decode("cp949")
    except UnicodeDecodeError:
        return "%s is not CP949 text" % name
    return None


def headers_problem(hmap, body):
    """Why the head of a post is not the client's form post, or None."""
    if hmap.get("content-type", "") != CONTENT_TYPE:
        return "Content-Type is %r, not the fixed multipart boundary" % hmap.get("content-type")
    if "transfer-encoding" in hmap:
        return "the body is sent with Transfer-Encoding, not a Content-Length"
    if hmap.get("content-length") != str(len(body)):
        return "Content-Length does not match the body"
    if hmap.get("user-agent") != POST_AGENT:
        return "User-Agent is %r, not %r" % (hmap.get("user-agent"), POST_AGENT)
    return None


def rebuild_multipart(parts):
    """The body the client's form writer makes of these parts."""
    out = bytearray()
    for p in parts:
        out += DELIMITER + b'\r\nContent-Disposition: form-data; name="' + p["name"] + b'"'
        if p["filename"] is not None:
            out += b'; filename="' + p["filename"] + b'"\r\nContent-Type: application/octet-stream'
        out += b"\r\n\r\n" + p["value"] + b"\r\n"
    out += DELIMITER + b"--\r\n"
    return bytes(out)


_ESCAPES = {0x22: b'\\"', 0x5C: b"\\\\", 0x08: b"\\b", 0x0C: b"\\f", 0x0A: b"\\n",
            0x0D: b"\\r", 0x09: b"\\t"}


_NEEDS_ESCAPE = re.compile(rb'["\\\x00-\x1f\x7f]')


def json_string(data):
    """A string literal as the client's writer makes it: raw bytes, only quote, backslash and
    control bytes escaped."""
    if _NEEDS_ESCAPE.search(data) is None:
        return b'"' + data + b'"'
    out = bytearray(b'"')
    for b in data:
        if b in _ESCAPES:
            out += _ESCAPES[b]
        elif b < 0x20 or b == 0x7F:
            out += b"\\u%04x" % b
        else:
            out.append(b)
    return bytes(out + b'"')


def styled_data(uid, rows, members_of):
    """The "data" document laid out as the client writes it (three-blank indentation, " : ",
    a final line feed). rows None gives a null member."""
    head = b"{\n   " + json_string(uid) + b" : "
    if rows is None:
        return head + b"null\n}\n"
    if not rows:
        return head + b"[]\n}\n"
    out = [head, b"[\n"]
    for i, r in enumerate(rows):
        out.append(b"      {\n")
        names = members_of(r)
        for j, m in enumerate(names):
            out.append(b"         " + json_string(m) + b" : " + json_string(r[m]))
            out.append(b",\n" if j + 1 < len(names) else b"\n")
        out.append(b"      }" + (b",\n" if i + 1 < len(rows) else b"\n"))
    out.append(b"   ]\n}\n")
    return b"".join(out)


class _Obj(list):
    """A JSON object as its (name, value) pairs in document order."""


def _bytes_json(data):
    """Parses JSON whose strings are raw bytes: strings come back as bytes, objects as _Obj.
    A \\u escape of a character above U+00FF raises UnicodeEncodeError."""
    def conv(v):
        if isinstance(v, str):
            return v.encode("latin-1")
        if isinstance(v, list) and not isinstance(v, _Obj):
            return [conv(x) for x in v]
        return v

    def pairs(items):
        return _Obj((k.encode("latin-1"), conv(v)) for k, v in items)

    return conv(json.loads(data.decode("latin-1"), object_pairs_hook=pairs))


def has_u_escape(data):
    """True when a JSON text escapes a non-ASCII character as \\uXXXX."""
    for m in re.finditer(rb"(\\+)u([0-9a-fA-F]{4})", data):
        if len(m.group(1)) % 2 == 1 and int(m.group(2), 16) >= 0x80:
            return True
    return False


def parse_data(path, uid, data):
    """(rows, None) for the "data" JSON of an address-book post, or (None, why). Each row is a
    dict of member bytes to value bytes; rows is None for a null member."""
    if has_u_escape(data):
        return None, "data holds \\u escapes where raw CP949 is due"
    try:
        doc = _bytes_json(data)
    except ValueError:
        return None, "data is not JSON"
    if not isinstance(doc, _Obj) or len(doc) != 1 or doc[0][0] != uid:
        return None, "data is not one object named by the member id"
    rows = doc[0][1]
    allowed = DATA_MEMBERS[path]
    if rows is not None:
        if not isinstance(rows, list) or isinstance(rows, _Obj):
            return None, "the member id names no array"
        out = []
        for r in rows:
            if not isinstance(r, _Obj):
                return None, "an entry is not an object"
            names = tuple(k for k, _ in r)
            if any(not isinstance(v, bytes) for _, v in r):
                return None, "an entry member is not a string"
            if names not in (allowed, tuple(m for m in allowed if m != b"etc")):
                return None, "entry members are %s, not %s" % (
                    ",".join(n.decode("latin-1") for n in names),
                    ",".join(n.decode() for n in allowed))
            out.append(dict(r))
        rows = out
    expected = styled_data(uid, rows, lambda r: [m for m in allowed if m in r])
    if expected != data:
        return None, "data is not laid out as the client's JSON writer lays it out"
    for r in rows or []:
        for m, v in r.items():
            why = text_problem("data member " + m.decode(), v)
            if why:
                return None, why
    if path == "modifyaddrdata.jsp" and (rows is None or len(rows) != 1):
        return None, "an edit carries exactly one entry"
    if path in ("setaddrdata.jsp", "modifyaddrdata.jsp"):
        for r in rows or []:
            if b"etc" not in r:
                return None, "an entry lacks etc"
    return rows, None


def post_problem(path, form, account_exists, group_exists):
    """Why the server refuses this post of parsed parts, or None. account_exists(uid) and
    group_exists(uid, name) look the state up."""
    if path not in POST_FIELDS:
        return "no such post page"
    texts = [p for p in form if p["filename"] is None]
    files = [p for p in form if p["filename"] is not None]
    if form[:len(texts)] != texts:
        return "a text field comes after a file part"
    names = tuple(p["name"].decode("latin-1") for p in texts)
    if names != POST_FIELDS[path]:
        return "fields are %s, not %s" % (",".join(names), ",".join(POST_FIELDS[path]))
    fields = {p["name"].decode("latin-1"): p["value"] for p in texts}
    uid = fields["m_id"]
    if not account_exists(uid):
        return "m_id is not a known account"
    for name, value in fields.items():
        if name != "data":
            why = text_problem(name, value)
            if why:
                return why
    allowed = POST_FILES.get(path, ())
    file_names = [p["name"] for p in files]
    if any(n not in allowed for n in file_names) or file_names != sorted(set(file_names)):
        return "file parts are %s" % ",".join(n.decode("latin-1") for n in file_names)
    for p in files:
        if not p["value"]:
            return "an empty file part"
    if path == "setmmsmsg.jsp":
        if file_names != list(allowed[:len(files)]):
            return "saved pictures are not numbered over the filled slots"
    if path == "setmmsmsg.jsp" and not files:
        return "a saved MMS without pictures"
    if path == "uploadmmsimage.jsp":
        if fields["imgcount"] not in (b"1", b"2", b"3"):
            return "imgcount is not 1 to 3"
        if not files:
            return "an upload without pictures"
    if path in ("setsmsmsg.jsp", "setlmsmsg.jsp", "setmmsmsg.jsp"):
        why = text_problem("data", fields["data"])
        if why:
            return why
        if not fields["data"]:
            return "an empty message"
    if path == "setaddrgroup.jsp" and not fields["groupname"]:
        return "groupname is empty"
    if path in ("moveaddrgroup.jsp", "deladdrgroup.jsp") and fields["isall"] not in (b"Y", b"N"):
        return "isall is not Y or N"
    if path in DATA_MEMBERS:
        if not group_exists(uid, fields["groupname"]):
            return "groupname names no group of the account"
        if path == "moveaddrgroup.jsp" and not group_exists(uid, fields["newgroupname"]):
            return "newgroupname names no group of the account"
        _, why = parse_data(path, uid, fields["data"])
        if why:
            return why
    return None


def get_problem(path, query, account_exists):
    """Why the server refuses this state-changing GET, or None."""
    names = tuple(n for n, _ in query)
    if names != STATE_GETS[path]:
        return "query names are %s, not %s" % (
            ",".join(n.decode("latin-1") for n in names),
            ",".join(n.decode() for n in STATE_GETS[path]))
    q = dict(query)
    if path == "delcallback.jsp" and q[b"mode"] != b"stat_acc":
        return "mode is not stat_acc"
    if not account_exists(q[b"cid"]):
        return "cid is not a known account"
    for n, v in query:
        why = text_problem(n.decode("latin-1"), v)
        if why:
            return why
        if not v:
            return "%s is empty" % n.decode("latin-1")
    return None
