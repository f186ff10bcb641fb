"""Saves from the editor page into the checkout's content folder: a level's
plan (content/plans/<Name>.json) or its scene data (content/levels/<Name>.json),
sent as PUT /content/<path> with the file as the body. Everything else is
refused with a message that says why:

- a request from any page but the server's own (its Origin and Host must
  both be the address the server listens on), so another site open in the
  same browser cannot write into the checkout;
- any other path: only those two folders, a name of a capital letter then
  letters and digits, .json;
- a body that is not such a file: JSON, a plan named as its file, or scene
  data whose one object is named as its file.
"""
import json
import os
import re
import tempfile

# Far more than any level's scene data (the largest is about 60 kB).
MAX_BODY = 4 * 1024 * 1024
PATH = re.compile(r"/content/(plans|levels)/([A-Z][A-Za-z0-9]{0,63})\.json")
PLAN_FIELDS = {"name", "pace", "stops", "waves", "finish", "scenery"}


class Refused(Exception):
    def __init__(self, status, message):
        super().__init__(message)
        self.status = status


def own_addresses(host, port):
    """The Host values that name this server."""
    names = {host}
    if host in ("127.0.0.1", "localhost"):
        names |= {"127.0.0.1", "localhost"}
    return {f"{name}:{port}" for name in names}


def check_origin(headers, host, port):
    own = own_addresses(host, port)
    if headers.get("Host") not in own:
        raise Refused(403, f"refused: a save must be sent to this server by its own address "
                           f"({', '.join(sorted(own))}), not to {headers.get('Host')!r}")
    origin = headers.get("Origin")
    if origin is None:
        raise Refused(403, "refused: a save must come from the editor page of this server (no Origin header)")
    if origin not in {"http://" + name for name in own}:
        raise Refused(403, f"refused: a save must come from the editor page of this server, not from {origin}")


def check_path(path):
    """(folder, name) of a level file, or Refused."""
    m = PATH.fullmatch(path)
    if not m:
        raise Refused(403, f"refused: {path} is not a level file; only /content/plans/<Name>.json and "
                           "/content/levels/<Name>.json can be saved (<Name>: a capital letter, then letters "
                           "and digits)")
    return m.group(1), m.group(2)


def check_body(folder, name, body):
    try:
        data = json.loads(body.decode("utf-8"))
    except (UnicodeDecodeError, ValueError) as e:
        raise Refused(400, f"refused: the body is not JSON ({e})")
    if folder == "plans":
        if not isinstance(data, dict) or not {"name", "stops", "waves"} <= data.keys():
            raise Refused(400, "refused: the body is not a level plan (an object with name, stops and waves)")
        unknown = sorted(set(data) - PLAN_FIELDS)
        if unknown:
            raise Refused(400, f"refused: the body is not a level plan (unknown field {unknown[0]!r})")
        if data["name"] != name:
            raise Refused(400, f"refused: the plan is named {data['name']!r}, not {name!r} as its path")
    else:
        objects = data.get("objects") if isinstance(data, dict) else None
        if not isinstance(objects, list) or len(objects) != 1 or not isinstance(objects[0], dict) \
                or objects[0].get("name") != name:
            raise Refused(400, f"refused: the body is not the scene data of level {name!r} "
                               "(one object of that name under objects)")


def save(content, path, headers, body, host, port):
    """Writes the file and returns the message for the page; raises Refused."""
    check_origin(headers, host, port)
    folder, name = check_path(path)
    check_body(folder, name, body)
    target_dir = os.path.join(content, folder)
    os.makedirs(target_dir, exist_ok=True)
    # Written beside the file and moved over it: a reader sees the old file or the new one.
    fd, temporary = tempfile.mkstemp(dir=target_dir, prefix="." + name, suffix=".saving")
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(body)
        os.replace(temporary, os.path.join(target_dir, name + ".json"))
    except BaseException:
        os.unlink(temporary)
        raise
    return f"saved content/{folder}/{name}.json"
