#!/usr/bin/env python3
"""Writes Popshot's scene data: materials, prefabs (ball, figures, barrel,
obstacles, effects), the level templates and the main scene, as JSON under
content/.

The files are ordinary scene data that a level designer can edit by hand;
this tool only saves typing the ball clusters of the figures. Run it again
after changing a figure or a level below:  python3 tools/build_content.py
(--out DIR writes into another folder, for a comparison with content/).
"""
import argparse
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
COLOURS = {"Blue": [0.16, 0.45, 0.96, 1], "Green": [0.18, 0.78, 0.32, 1],
           "Red": [0.93, 0.2, 0.22, 1], "Yellow": [1.0, 0.83, 0.12, 1]}


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def obj(name, components=(), children=(), position=None, rotation=None, scale=None, oid=None, active=True):
    o = {"name": name}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    t = {}
    if position is not None:
        t["position"] = [round(v, 3) for v in position]
    if rotation is not None:
        t["rotation"] = rotation
    if scale is not None:
        t["scale"] = scale
    if t:
        o["transform"] = t
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(kind, cid=None, enabled=True, **fields):
    c = {"type": kind}
    if cid:
        c["id"] = cid
    if not enabled:
        c["enabled"] = False
    if fields:
        c["fields"] = fields
    return c


def mesh(name, shape, material, position=None, scale=None, rotation=None, extra=()):
    return obj(name, [comp("MeshRenderer", mesh=shape, materials=[material])] + list(extra),
               position=position, scale=scale, rotation=rotation)


def shadow(diameter, parent_scale=1.0, height=0.0, length=1.0):
    """A soft dark disc on the ground under a figure or a prop: `height` is
    the ground's height and `parent_scale` the parent's scale, both in the
    parent's frame (the plane mesh is 10 units wide). `length` stretches it
    front to back: the low camera sees a figure's shadow far away nearly
    edge on, and a longer one still reads as a dark patch under the feet."""
    size = diameter / (10 * parent_scale)
    return mesh("Shadow", "Plane", "materials/Shadow", position=[0, height + 0.03 / parent_scale, 0],
                scale=[size, 1, round(size * length, 4)])


# ---------------------------------------------------------------- materials

def materials():
    for name, colour in COLOURS.items():
        write(f"materials/{name}.json", {"color": colour})
    write("materials/Gray.json", {"color": [0.55, 0.55, 0.58, 1]})
    write("materials/GrayFade.json", {"color": [0.7, 0.7, 0.72, 1], "transparent": True})
    write("materials/Face.json", {"color": [1, 1, 1, 1], "mainTexture": "textures/faces/happy",
                                  "transparent": True})
    for name, colour in {"Ground": [0.42, 0.7, 0.38, 1], "Road": [0.82, 0.72, 0.55, 1],
                         "Wall": [0.62, 0.58, 0.66, 1], "Crate": [0.72, 0.5, 0.28, 1],
                         "Barrel": [0.5, 0.06, 0.08, 1], "PlayerBody": [0.1, 0.62, 0.66, 1],
                         "PlayerSkin": [0.98, 0.78, 0.62, 1], "PlayerLegs": [0.2, 0.22, 0.34, 1],
                         "PlayerHair": [0.25, 0.15, 0.1, 1], "Gun": [0.2, 0.2, 0.24, 1],
                         "GunTrim": [0.93, 0.93, 0.97, 1], "Marker": [1, 1, 1, 0.9], "Tree": [0.2, 0.55, 0.25, 1],
                         "Trunk": [0.45, 0.3, 0.18, 1], "Stone": [0.6, 0.6, 0.62, 1],
                         "Leaf": [0.95, 0.45, 0.7, 1], "Stem": [0.3, 0.65, 0.3, 1]}.items():
        write(f"materials/{name}.json", {"color": colour, "transparent": colour[3] < 1})
    # Blob shadows and the barrel's hazard mark: textures whose alpha carries the shape.
    write("materials/Shadow.json", {"color": [1, 1, 1, 0.72], "mainTexture": "textures/fx/shadow",
                                    "transparent": True})
    write("materials/BarrelMark.json", {"color": [1, 1, 1, 1], "mainTexture": "textures/fx/barrel_mark",
                                        "transparent": True})
    write("textures/ui/panel.sprite.json", {"texture": "textures/ui/panel", "border": [32, 32, 32, 32]})
    write("textures/ui/bar_back.sprite.json", {"texture": "textures/ui/bar_back", "border": [16, 16, 16, 16]})
    write("textures/ui/bar_fill.sprite.json", {"texture": "textures/ui/bar_fill", "border": [16, 16, 16, 16]})


# ---------------------------------------------------------------- prefabs

def prefabs():
    # A ball: a trigger that resolves its contacts, a body, a trail, and the
    # visible sphere carrying the solid collider.
    write("prefabs/Ball.json", {"objects": [obj("Ball", [
        comp("SphereCollider", isTrigger=True, radius=0.5),
        comp("Rigidbody", "body", mass=1, isKinematic=False, useGravity=True, constraints="FreezeAll"),
        comp("TrailRenderer", time=0.2, width=0.35, color=[1, 1, 1, 0.6]),
        comp("Ball", meshRenderer="#mesh", myRigidbody="#body"),
    ], [obj("Mesh", [comp("MeshRenderer", "mesh", mesh="Sphere", materials=["materials/Yellow"]),
                      comp("SphereCollider", radius=0.5)])])]})

    for colour in COLOURS:
        write(f"prefabs/effects/Explode{colour}.json", {"objects": [obj(f"Explode{colour}", [
            comp("ParticleSystem", count=18, duration=0.55, speed=5, size=0.35, gravity=6,
                 color=COLOURS[colour], sprite="textures/particles/spark")])]})
    write("prefabs/Points.json", {"objects": [obj("Points", [
        comp("WorldText", "label", text="+1", size=1.3, color=[1, 0.9, 0.25, 1], faceCamera=False),
        comp("Points", labelText="#label")], active=False)]})

    write("prefabs/Barrel.json", {"objects": [barrel()]})
    write("prefabs/Crate.json", {"objects": [obj("Crate", [
        comp("MeshRenderer", mesh="Box", materials=["materials/Crate"]),
        comp("BoxCollider", isTrigger=True, size=[1.1, 1.1, 1.1]),
        comp("MeshDemolition", fragmentCount=8),
        comp("DemolishableObstacle")], [shadow(3.8, 2.2, -0.5, 1.3)], scale=2.2)]})
    write("prefabs/Wall.json", {"objects": [obj("Wall", [
        comp("MeshRenderer", mesh="Box", materials=["materials/Wall"]),
        comp("BoxCollider", size=[1, 1, 1]), comp("Wall")], scale=[8, 4, 1])]})
    for kind, build in FIGURES.items():
        write(f"prefabs/enemies/{kind}.json", {"objects": [build()]})
    write("prefabs/bonus/Flower.json", {"objects": [flower()]})


def ball(oid, position, scale=1.0, material="materials/Yellow", face=False):
    # Named by its id, so a level can give one ball of a figure its own colour.
    inst = {"prefab": "prefabs/Ball", "id": oid, "name": oid,
            "transform": {"position": [round(v, 3) for v in position], "scale": scale}}
    if face:
        inst["overrides"] = {"Mesh:MeshRenderer": {"materials": [material, "materials/Face"]}}
    elif material != "materials/Yellow":
        inst["overrides"] = {"Mesh:MeshRenderer": {"materials": [material]}}
    return inst


def disc(prefix, centre, radius, count, step=0.95):
    """Balls packed in rings in the x/y plane around `centre`."""
    out = [(centre[0], centre[1], centre[2])]
    ring = 1
    while len(out) < count:
        r = ring * step
        n = max(6, int(2 * math.pi * r / step))
        for k in range(n):
            if len(out) >= count:
                break
            a = 2 * math.pi * k / n
            if r <= radius + 1e-6:
                out.append((centre[0] + r * math.cos(a), centre[1] + r * math.sin(a), centre[2]))
        ring += 1
        if ring * step > radius + step:
            break
    return out


def column(x, top, bottom, z=0.0, step=0.95):
    y, out = top, []
    while y >= bottom - 1e-6:
        out.append((x, y, z))
        y -= step
    return out


# How far an arm hangs out from the torso's edge: close enough that its top
# ball touches the torso's ring, so an arm painted like the torso pops with it.
ARM_GAP = 0.45


def figure(name, body_balls, head_balls, arm_len, leg_len, speed, scale_all=1.0, boss=False):
    """A walker: torso disc, head disc with the face ball in front, arms and
    legs as columns. Parts are named as the enemy animations expect."""
    ids, left, right, centre = [], [], [], []

    def add(part_list, side, oid, pos, **kw):
        part_list.append(ball(oid, pos, **kw))
        ids.append(oid)
        side.append("#" + oid)

    torso, head, larm, rarm, lleg, rleg = [], [], [], [], [], []
    torso_pts = disc("t", (0, 0.9, 0), 1.6 * scale_all, body_balls)
    for i, p in enumerate(torso_pts):
        side = left if p[0] < -0.5 else right if p[0] > 0.5 else centre
        add(torso, side, f"t{i}", p)
    stomach = "#t0"
    head_pts = disc("h", (0, 0.9, 0), 1.2 * scale_all, head_balls)
    for i, p in enumerate(head_pts):
        add(head, centre, f"h{i}", p, face=(i == 0))
    # The face ball sits in front of the head, towards the player.
    head[0]["transform"]["position"][2] = -0.45
    for i, p in enumerate(column(0, -0.4, -0.4 - arm_len)):
        add(larm, left, f"la{i}", p)
        add(rarm, right, f"ra{i}", p)
    for i, p in enumerate(column(0, -0.4, -0.4 - leg_len)):
        add(lleg, left, f"ll{i}", p)
        add(rleg, right, f"rl{i}", p)
    hip = 0.5 + leg_len
    top = hip + 1.6 * scale_all + 0.2
    body = obj("Body", children=[
        *torso,
        obj("Head", children=head, position=[0, 1.6 * scale_all + 1.0, 0]),
        obj("LeftArm", children=larm, position=[-(1.6 * scale_all + ARM_GAP), 1.4 * scale_all, 0]),
        obj("RightArm", children=rarm, position=[1.6 * scale_all + ARM_GAP, 1.4 * scale_all, 0]),
    ], position=[0, hip, 0])
    height = top + 2.4 * scale_all
    return obj(name, [
        comp("Rigidbody", "rb", isKinematic=True, useGravity=False),
        comp("CapsuleCollider", "capsule", isTrigger=True, radius=0.8 * scale_all, height=height,
             center=[0, height / 2, 0]),
        comp("PathFollower", "follower", pathFollowerCharacter="#enemy", forwardSpeed=speed, angleSpeed=1.5),
        comp("Enemy", "enemy", animator="#anim", face="#h0", stomach=stomach, centerBalls=centre,
             leftBalls=left, rightBalls=right, isBoss=boss, colorsInGroup=4, myRigidbody="#rb",
             myCollider="#capsule"),
        comp("Animator", "anim", controller="anim/enemy"),
    ], [body, obj("LeftLeg", children=lleg, position=[-0.7, hip - 0.1, 0]),
        obj("RightLeg", children=rleg, position=[0.7, hip - 0.1, 0]),
        shadow(3.6 * scale_all + 0.8, length=1.8)],
        rotation=[0, 180, 0])


FIGURES = {
    # about 25-40 balls: face, stomach and side lists
    "Walker": lambda: figure("Walker", 13, 7, 2, 2, 3.0),
    "Runner": lambda: figure("Runner", 7, 5, 2, 2, 4.5),
    "Brute": lambda: figure("Brute", 19, 7, 3, 2, 2.4, 1.25),
    "Boss": lambda: figure("Boss", 37, 19, 4, 3, 1.6, 1.8, boss=True),
}


def barrel():
    hidden = [ball(f"hb{i}", (math.cos(a) * 0.25, 0.2 + 0.3 * (i % 2), math.sin(a) * 0.25), scale=0.8)
              for i, a in enumerate(2 * math.pi * k / 6 for k in range(6))]
    for h in hidden:
        # Hidden until the barrel blows up; then they fly free under physics.
        h["active"] = False
        h.setdefault("overrides", {})["Rigidbody"] = {"constraints": "None"}
    # Dark red under yellow hazard bands and a warning sign, drawn on the side
    # that faces +z: the barrel is turned round so that side faces the player.
    return obj("Barrel", [
        comp("MeshRenderer", "mesh", mesh="Cylinder", materials=["materials/Barrel", "materials/BarrelMark"]),
        comp("BoxCollider", "box", size=[1, 1, 1]),
        comp("FragmentExplosion", "fx", fragmentCount=10),
        comp("Bomb", meshRenderer="#mesh", fragmentExplosion="#fx", boxCollider="#box", colorsInGroup=2,
             deadlyRange=9),
    ], hidden + [shadow(2.8, 1.6, -0.5, 1.3)], rotation=[0, 180, 0], scale=[1.6, 2.0, 1.6])


def flower():
    petals = [ball(f"p{i}", (math.cos(a) * 1.0, math.sin(a) * 1.0, 0))
              for i, a in enumerate(2 * math.pi * k / 8 for k in range(8))]
    centre = [ball("c0", (0, 0, -0.2))]
    ids = ["#p%d" % i for i in range(8)] + ["#c0"]
    return obj("Flower", [
        comp("Bonus", leefs="#leefs", balls=ids, colorsInGroup=3, isRotate=True, bonusMultiplier=2),
    ], [obj("Leefs", children=petals + centre, oid="leefs", position=[0, 3, 0]),
        mesh("Stem", "Cylinder", "materials/Stem", position=[0, 1.2, 0], scale=[0.3, 1.2, 0.3]), shadow(2.4, length=1.5)])


# ---------------------------------------------------------------- levels

def aimed_along(direction):
    """Euler angles that turn a capsule's long (y) axis along `direction`."""
    dx, dy, dz = direction
    length = math.sqrt(dx * dx + dy * dy + dz * dz)
    return [round(math.degrees(math.acos(dy / length)), 2), round(math.degrees(math.atan2(dx, dz)), 2), 0]


def limb(name, material, start, end, thickness):
    """A capsule from `start` to `end`."""
    d = [b - a for a, b in zip(start, end)]
    length = math.sqrt(sum(c * c for c in d))
    return mesh(name, "Capsule", material, position=[round((a + b) / 2, 3) for a, b in zip(start, end)],
                scale=[thickness, round(length / 2, 3), thickness], rotation=aimed_along(d))


def player_object(start, heading):
    # The camera behind the player looks past the body's right side: there
    # are the gun, the loaded ball at its muzzle and the next three in a row.
    # The gun lies below and behind the loaded ball, so the ball is in full view.
    slots = [obj("Slot0", oid="Slot0", position=[0, 0, 0.9], scale=0.3,
                 children=[ball("mag0", (0, 0, 0), scale=2)])]
    for i in range(1, 4):
        slots.append(obj(f"Slot{i}", oid=f"Slot{i}", position=[0.32, -0.08, 0.62 - 0.34 * i], scale=0.3,
                         children=[ball(f"mag{i}", (0, 0, 0))]))
    # In the gun's frame: the shoulders of the body standing to the left, the
    # grip and the fore grip where the hands hold the gun.
    right_shoulder, left_shoulder = [-0.33, 0.02, -0.3], [-0.85, 0.02, -0.3]
    grip, fore_grip = [0, -0.2, 0.0], [-0.04, -0.16, 0.4]
    gun = obj("Gun", oid="gun", position=[0.3, 1.35, 0.3], children=[
        obj("Sway", oid="sway", children=[
            obj("Model", children=[
                mesh("Receiver", "Box", "materials/Gun", position=[0, -0.17, 0.12], scale=[0.2, 0.2, 0.56]),
                mesh("Barrel", "Cylinder", "materials/GunTrim", position=[0, -0.14, 0.5], rotation=[90, 0, 0],
                     scale=[0.13, 0.1, 0.13]),
                mesh("Stock", "Box", "materials/GunTrim", position=[0, -0.22, -0.22], scale=[0.16, 0.22, 0.2]),
            ]),
            obj("Muzzle", oid="muzzle", position=[0, 0, 0.95]),
            limb("RightArm", "materials/PlayerBody", right_shoulder, grip, 0.17),
            limb("LeftArm", "materials/PlayerBody", left_shoulder, fore_grip, 0.17),
            mesh("RightHand", "Sphere", "materials/PlayerSkin", position=grip, scale=0.17),
            mesh("LeftHand", "Sphere", "materials/PlayerSkin", position=fore_grip, scale=0.17),
        ]),
        *slots])
    body = obj("Body", position=[-0.3, 0, 0], children=[
        limb("LeftLeg", "materials/PlayerLegs", [-0.15, 0.12, 0], [-0.15, 0.75, 0], 0.24),
        limb("RightLeg", "materials/PlayerLegs", [0.15, 0.12, 0], [0.15, 0.75, 0], 0.24),
        mesh("Torso", "Capsule", "materials/PlayerBody", position=[0, 1.08, 0], scale=[0.58, 0.4, 0.4]),
        mesh("Head", "Sphere", "materials/PlayerSkin", position=[0, 1.74, 0], scale=0.44),
        mesh("Hair", "Sphere", "materials/PlayerHair", position=[0, 1.81, -0.04], scale=[0.47, 0.34, 0.46]),
    ])
    return obj("Player", [
        comp("Rigidbody", "playerBody", isKinematic=True, useGravity=False),
        comp("CapsuleCollider", radius=0.4, height=1.8, center=[-0.35, 0.9, 0]),
        comp("PathFollower", "playerFollower", pathFollowerCharacter="#playerComp", path="#playerPath"),
        comp("Player", "playerComp", gun="#gun", gunObject="#sway", ballPrefab="prefabs/Ball",
             bulletPoints=["#Slot0", "#Slot1", "#Slot2", "#Slot3"], shootStartPoint="#muzzle",
             myAnimator="#playerAnim"),
        comp("Animator", "playerAnim", controller="anim/player"),
    ], [body, gun, obj("ShadowSpot", position=[-0.25, 0, 0], children=[shadow(1.6)])], position=start, rotation=[0, heading, 0], oid="player")


def waypoint(name, position, **flags):
    return obj(name, [comp("PathElement", **flags)] if flags else [comp("PathElement")], position=position)


def along(a, b, t):
    return [a[i] + (b[i] - a[i]) * t for i in range(3)]


def enemy_instance(kind, oid, position, path_id, colouring, speed=None, facing=180):
    inst = {"prefab": f"prefabs/enemies/{kind}", "id": oid, "name": oid,
            "transform": {"position": [round(v, 3) for v in position], "rotation": [0, round(facing % 360, 3), 0]},
            "overrides": {"PathFollower": {"path": "#" + path_id}}}
    if speed is not None:
        inst["overrides"]["PathFollower"]["forwardSpeed"] = speed
    mode = colouring.get("mode", "groups")
    enemy_fields = {}
    if mode == "mono":
        enemy_fields["isMonoColor"] = True
    elif mode == "custom":
        enemy_fields["isCustomColor"] = True
        inst["overrides"].update(part_colours(kind, colouring["colours"]))
    else:
        enemy_fields["colorsInGroup"] = colouring.get("group", 4)
    inst["overrides"]["Enemy"] = enemy_fields
    return inst


FIGURE_PARTS = ["Body", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg"]


def figure_balls(kind):
    """(path from the figure's root, part, is the face ball) of every ball of
    a figure, in the order of FIGURE_PARTS."""
    out = []

    def walk(node, path, part):
        for child in node.get("children", []):
            here = path + [child["name"]]
            if child.get("prefab") == "prefabs/Ball":
                face = "materials/Face" in child.get("overrides", {}).get("Mesh:MeshRenderer", {}).get("materials", [])
                out.append(("/".join(here), part, face))
            else:
                walk(child, here, child["name"])

    walk(FIGURES[kind](), [], None)
    return sorted(out, key=lambda b: FIGURE_PARTS.index(b[1]))


def part_colours(kind, colours):
    """Overrides that paint a custom-coloured figure: the colour list runs
    over the parts (torso, head, arms, legs) and starts again when it runs
    out; one colour paints the whole figure."""
    overrides = {}
    for path, part, face in figure_balls(kind):
        material = "materials/" + colours[FIGURE_PARTS.index(part) % len(colours)]
        overrides[path + "/Mesh:MeshRenderer"] = {"materials": [material, "materials/Face"] if face else [material]}
    return overrides


def frame_of(heading):
    """Unit vectors forward and right of a heading in degrees (0 is +z)."""
    a = math.radians(heading)
    return (math.sin(a), 0.0, math.cos(a)), (math.cos(a), 0.0, -math.sin(a))


def placed(stop, heading, x, z, y=0.0):
    """The point `x` to the right and `z` ahead of a stop facing `heading`."""
    forward, right = frame_of(heading)
    return [stop[0] + x * right[0] + z * forward[0], y, stop[2] + x * right[2] + z * forward[2]]


def build_level(plan):
    """plan: route (list of (position, flags, heading)), waves (list of lists of enemies),
    optional finish, scenery."""
    name = plan["name"]
    route = plan["route"]
    start = route[0][0]
    player = player_object(start, route[1][2])
    waypoints = [waypoint(f"P{i}", p, **flags) for i, (p, flags, _) in enumerate(route)]
    children = [player, obj("PlayerPath", [comp("Path", "playerPath")], waypoints), road([p for p, _, _ in route]),
                field()]

    stops = [(p, heading) for p, flags, heading in route if flags.get("isShooting")]
    for w, wave in enumerate(plan["waves"]):
        stop, heading = stops[w]
        forward, _ = frame_of(heading)
        wave_children = []
        for e, enemy in enumerate(wave["enemies"]):
            kind, offset = enemy["kind"], enemy["at"]
            here = placed(stop, heading, offset[0], offset[1])
            path_id = f"w{w}e{e}path"
            # The first leg runs straight ahead (a follower keeps its own
            # heading until it has left a waypoint); then towards the player.
            ahead = [here[0] - 4 * forward[0], 0, here[2] - 4 * forward[2]]
            target = placed(stop, heading, offset[0] * 0.08, 1.5)
            path_points = [waypoint("E0", ahead)] + [waypoint(f"E{k}", along(ahead, target, k / 2))
                                                      for k in range(1, 3)]
            wave_children.append(obj(f"Route{w}_{e}", [comp("Path", path_id)], path_points))
            wave_children.append(enemy_instance(kind, f"{kind}{w}_{e}", here, path_id, enemy.get("colour", {}),
                                                enemy.get("speed"), heading + 180))
        for b, at in enumerate(wave.get("barrels", [])):
            wave_children.append({"prefab": "prefabs/Barrel", "name": f"Barrel{w}_{b}",
                                  "transform": {"position": placed(stop, heading, at[0], at[1], 1.0),
                                                "rotation": [0, round(heading + 180, 3), 0]},
                                  "overrides": {"Bomb": wave.get("barrelColour", {})}})
        children.append(obj(f"Wave{w + 1}", [comp("Stage", pointsEulerAngles=[0, round(heading, 3), 0])],
                            wave_children))
        # Cover in the middle of the field, beside the enemies' ways: [x, z, width] from the stop.
        for x, z, width in wave.get("walls", []):
            children.append(wall(placed(stop, heading, x, z, 2), round(heading, 3), [width, 4, 1]))

    level_fields = {"player": "#playerComp", "viewfinderHelpersWrapper": "#dots", "viewfinder": "#viewfinder",
                    "helper": "#aimHelper"}
    if "finish" in plan:
        end, _, heading = route[-1]
        forward, right = frame_of(heading)
        finish = plan["finish"]
        parts = []
        for b, bonus in enumerate(finish["bonuses"]):
            # Placed 30 below its place: the finish stage rises into view.
            at = placed(end, heading, bonus["at"][0], bonus["at"][1], -30)
            fields = dict(bonus.get("fields", {}))
            if "moveBy" in bonus:
                dx, dy, dz = bonus["moveBy"]
                fields["isMove"] = True
                fields["moveLocalPosition"] = [round(at[0] + dx * right[0] + dz * forward[0], 3), at[1] + dy,
                                               round(at[2] + dx * right[2] + dz * forward[2], 3)]
            parts.append({"prefab": "prefabs/bonus/Flower", "name": f"Flower{b}",
                          "transform": {"position": [round(v, 3) for v in at], "rotation": [0, round(heading, 3), 0]},
                          "overrides": {"Bonus": fields}})
        children.append(obj("Finish", [comp("StageFinish", "finish", pointsEulerAngles=[0, round(heading, 3), 0])],
                            parts))
        level_fields["stageFinish"] = "#finish"

    children.append(obj("Viewfinder", [comp("MeshRenderer", mesh="Sphere", materials=["materials/Marker"])],
                        oid="viewfinder", scale=0.6, active=False))
    children.append(obj("Dots", oid="dots", active=False, children=[
        obj(f"Dot{i}", [comp("MeshRenderer", mesh="Sphere", materials=["materials/Marker"])], scale=0.2)
        for i in range(12)]))
    children.append(obj("AimHelper", oid="aimHelper"))
    for piece in plan.get("scenery", []):
        children.append(piece(stops) if callable(piece) else piece)
    root = obj(name, [comp("Level", **level_fields)], children)
    write(f"levels/{name}.json", {"objects": [root]})


def field():
    """Grass under the whole route wherever it turns, a hair below the main
    scene's ground so that the two never fight over a pixel."""
    return mesh("Field", "Box", "materials/Ground", position=[0, -0.52, 0], scale=[400, 1, 400])


ROAD_WIDTH = 10


def road(points, run_out=40):
    """One strip of road per leg of the route, each half a road's width
    longer at both ends so the corners are covered, and a last strip that
    runs on past the end of the route, where the enemies come from."""
    last = points[-1]
    dx, dz = last[0] - points[-2][0], last[2] - points[-2][2]
    length = math.hypot(dx, dz)
    beyond = [last[0] + dx / length * run_out, 0, last[2] + dz / length * run_out]
    pieces = []
    for i, (a, b) in enumerate(zip(points, points[1:] + [beyond])):
        dx, dz = b[0] - a[0], b[2] - a[2]
        pieces.append(obj(f"Road{i}", [comp("MeshRenderer", mesh="Box", materials=["materials/Road"])],
                          position=[(a[0] + b[0]) / 2, -0.49, (a[2] + b[2]) / 2],
                          rotation=[0, round(math.degrees(math.atan2(dx, dz)), 3), 0],
                          scale=[ROAD_WIDTH, 1, round(math.hypot(dx, dz) + ROAD_WIDTH, 3)]))
    return obj("Road", children=pieces)


def crate(position):
    return {"prefab": "prefabs/Crate", "transform": {"position": position}}


def wall(position, rotation=0, scale=None):
    inst = {"prefab": "prefabs/Wall", "transform": {"position": position, "rotation": [0, rotation, 0]}}
    if scale:
        inst["transform"]["scale"] = scale
    return inst


def tree(name, position, spin=False, bob=False):
    leaves = [comp("MeshRenderer", mesh="Sphere", materials=["materials/Tree"])]
    if spin or bob:
        leaves.append(comp("AnimationScript", isAnimated=True, isRotating=spin, rotationAngle=[0, 30, 0],
                           rotationSpeed=1, isScaling=bob, startScale=[3, 3, 3], endScale=[3.3, 3.6, 3.3],
                           scaleSpeed=1.5, scaleRate=1.2))
    return obj(name, position=position, children=[
        mesh("Trunk", "Cylinder", "materials/Trunk", position=[0, 1.5, 0], scale=[0.5, 1.5, 0.5]),
        obj("Leaves", leaves, position=[0, 4, 0], scale=3)])


def glider(name, position, offset):
    return obj(name, [comp("MeshRenderer", mesh="Box", materials=["materials/Stone"]),
                      comp("MotionTween", moveOffset=offset, duration=2.5)], position=position, scale=[2, 0.6, 2])


def foe(kind, x, z, colour=None, speed=None):
    """An enemy of a wave at [x, z] from its stop. colour: a list of colour
    names paints the figure part by part (custom colouring, the same every
    time); a number is the run length of group colouring (4 when left out)."""
    e = {"kind": kind, "at": [x, z]}
    if isinstance(colour, list):
        e["colour"] = {"mode": "custom", "colours": colour}
    elif colour is not None:
        e["colour"] = {"group": colour}
    if speed is not None:
        e["speed"] = speed
    return e


def route_through(stops, tail=12):
    """The player's route: the start at the origin facing +z, then each
    shooting stop, given as (turn, length): the player turns that many
    degrees at the previous stop (right is positive) and walks that far;
    then the end `tail` units on past the last stop. Each point carries the
    heading the player has there. A wave stands ahead of its stop, so a
    turn of 90 degrees or more keeps the next waves out of the view until
    the player has turned to them."""
    heading, here = 0.0, [0.0, 0.0, 0.0]
    points = [(list(here), {"isStart": True}, heading)]
    for turn, length in stops:
        heading = (heading + turn) % 360
        forward, _ = frame_of(heading)
        middle = [here[0] + forward[0] * length * 0.5, 0.0, here[2] + forward[2] * length * 0.5]
        here = [here[0] + forward[0] * length, 0.0, here[2] + forward[2] * length]
        if turn:
            points.append(([round(v, 3) for v in middle], {"isMiddle": True}, heading))
        points.append(([round(v, 3) for v in here], {"isShooting": True}, heading))
    forward, _ = frame_of(heading)
    end = [here[0] + forward[0] * tail, 0.0, here[2] + forward[2] * tail]
    points.append(([round(v, 3) for v in end], {"isEnd": True}, heading))
    return points


def flowers(*bonuses):
    """Bonus figures of a finish stage: (x, z from the end of the route,
    points per ball, sideways or upwards drift or None)."""
    out = []
    for x, z, multiplier, drift in bonuses:
        b = {"at": [x, z]}
        if multiplier != 2:
            b["fields"] = {"bonusMultiplier": multiplier}
        if drift:
            b["moveBy"] = drift
        out.append(b)
    return {"bonuses": out}


B, G, R, Y = "Blue", "Green", "Red", "Yellow"
ALL = [B, G, R, Y]

def near(stop, x, z, make, y=0.0):
    """A piece of scenery `x` to the right and `z` ahead of stop `stop`
    (0-based): `make` gets its world position and the stop's heading."""
    return lambda stops: make(placed(stops[stop][0], stops[stop][1], x, z, y), stops[stop][1])


# The routes. A wave stands ahead of its stop and the player turns about a
# quarter at every stop after the first, always the same way, so the
# figures of the next waves stand off to the side or behind until the
# player has turned to them and can reach them. The points labels are
# turned to face the player, and the engine reads some headings back a hair
# off, which the labels report as a warning: the turns make headings that
# read back exactly (0, 90, 178, 270; a fourth stop would turn 92).
TWO = [(0, 12), (90, 24)]
THREE = [(0, 12), (90, 24), (88, 24)]
TWO_LEFT = [(0, 12), (-90, 24)]

# The templates in play order. The first three teach one idea each: shoot
# the colour in the gun (every figure is painted, and every wave shows all
# four colours, so no colour the gun deals is wasted); a wrong colour only
# sticks (figures of two colours side by side); a barrel takes the enemies
# near it along. Then bigger figures and a finish stage, walls, big waves;
# from the seventh on the figures take their colours from the cycle, in runs
# that shorten level by level, and the enemies walk faster.
#
# A wave stands in a narrow column ahead of its stop, the figures one behind
# the other a little to the sides: so the whole wave is in view on the
# tallest phones and under the HUD in landscape.
# The least time an enemy left alone takes to walk from its place to the
# player, in seconds: a player who does nothing loses after about this long.
LEAST_WALK = 14.5


def paced(plan, pace):
    """The plan with every enemy's walking speed times `pace`, so how hard a
    level presses is one number; no enemy walks its way in less than
    LEAST_WALK (a figure walks at half its speed in units a second)."""
    for wave in plan["waves"]:
        for enemy in wave["enemies"]:
            way = enemy["at"][1] - 1.5
            enemy["speed"] = round(min(enemy["speed"] * pace, 2 * way / LEAST_WALK), 3)
    return plan


def paint(body, head=None, left_arm=None, right_arm=None, left_leg=None, right_leg=None):
    """The colours of a painted figure part by part: each part not named
    takes the body's colour. Parts of one colour that touch pop together
    (the arms and legs touch the torso, the head does not), so the groups
    a figure needs are its body and every part painted apart."""
    parts = [body, head, left_arm, right_arm, left_leg, right_leg]
    return [c or body for c in parts]


# A wave stands in a narrow column ahead of its stop, the figures one behind
# the other a little to the sides: so the whole wave is in view on the
# tallest phones and under the HUD in landscape. Nearest at 32, then every
# 8 units further, to 64.
def in_file(*figures):
    spots = [(-1, 32), (2, 40), (-1.5, 48), (1.5, 56), (-2, 64)]
    return [foe(kind, x, z, colours, speed) for (kind, colours, speed), (x, z) in zip(figures, spots)]


LEVEL_PLANS = [
    paced({"name": "Meadow", "stops": TWO,
           "waves": [{"enemies": in_file(("Walker", paint(B, R, R), 1.8), ("Walker", paint(G, Y, Y), 1.8))},
                     {"enemies": in_file(("Walker", paint(Y, B, B), 1.8), ("Walker", paint(R, G, G), 1.8))}],
           "scenery": [near(0, -12, 10, lambda p, h: tree("Tree1", p, spin=True)),
                       near(1, 12, 20, lambda p, h: tree("Tree2", p, bob=True)),
                       near(0, 7, 12, lambda p, h: crate(p), 1.1)]}, 1.0),
    paced({"name": "Orchard", "stops": TWO_LEFT,
           "waves": [{"enemies": in_file(("Walker", paint(R, G, B), 2), ("Walker", paint(Y, B, G), 2))},
                     {"enemies": in_file(("Walker", paint(G, Y, R), 2), ("Walker", paint(B, R, Y), 2))}],
           "scenery": [near(0, -10, 14, lambda p, h: tree("Tree1", p, spin=True)),
                       near(1, -14, 26, lambda p, h: glider("Stone1", p, [0, 3, 0]), 0.3),
                       near(1, 14, 30, lambda p, h: tree("Tree2", p, bob=True))]}, 1.1),
    paced({"name": "Quarry", "stops": TWO,
           "waves": [{"enemies": in_file(("Walker", paint(B, G, R), 2), ("Walker", paint(R, Y, B), 2)),
                      "barrels": [[0, 22]], "barrelColour": {"isMonoColor": True}},
                     {"enemies": in_file(("Walker", paint(Y, B, G), 2), ("Runner", paint(G, R, Y), 2.4)),
                      "barrels": [[0.5, 24]]}],
           "scenery": [near(0, -16, 20, lambda p, h: wall(p, h + 90, [20, 4, 1]), 2),
                       near(0, 16, 20, lambda p, h: wall(p, h + 90, [20, 4, 1]), 2)]}, 1.2),
    paced({"name": "Harbour", "stops": TWO_LEFT,
           "waves": [{"enemies": in_file(("Walker", paint(B, G), 2), ("Runner", paint(Y, R, B), 2.4))},
                     {"enemies": in_file(("Walker", paint(G, B), 2), ("Runner", paint(R, Y, G), 2.4))}],
           "finish": flowers((-4, 26, 2, None), (0, 30, 4, [0, 2, 0]), (4, 26, 2, None)),
           "scenery": [near(0, -12, 18, lambda p, h: tree("Tree1", p, bob=True)),
                       near(1, 10, 14, lambda p, h: crate(p), 1.1)]}, 1.3),
    paced({"name": "Canyon", "stops": TWO,
           "waves": [{"enemies": in_file(("Walker", paint(B, Y, G), 2), ("Walker", paint(R, G), 2)),
                      "walls": [[-6, 20, 4]]},
                     {"enemies": in_file(("Walker", paint(G, R), 2), ("Runner", paint(Y, B), 2.4),
                                        ("Runner", paint(R, G), 2.4)),
                      "walls": [[6, 20, 4]]}],
           "scenery": [near(0, -18, 20, lambda p, h: wall(p, h + 90, [40, 4, 1]), 2),
                       near(0, 18, 20, lambda p, h: wall(p, h + 90, [40, 4, 1]), 2)]}, 1.4),
    paced({"name": "Summit", "stops": THREE,
           "waves": [{"enemies": in_file(("Walker", paint(B, R), 2), ("Runner", paint(G, Y), 2.4))},
                     {"enemies": in_file(("Runner", paint(Y, B, R), 2.4), ("Runner", paint(R, G), 2.4)),
                      "barrels": [[-3, 24]]},
                     {"enemies": in_file(("Walker", paint(G, B), 2), ("Runner", paint(R, Y), 2.4))}],
           "finish": flowers((-4, 26, 3, None), (4, 26, 3, [-3, 0, 0])),
           "scenery": [near(0, -14, 10, lambda p, h: tree("Tree1", p, spin=True)),
                       near(2, 14, 24, lambda p, h: tree("Tree2", p, bob=True))]}, 1.45),
    paced({"name": "Dunes", "stops": TWO_LEFT,
           "waves": [{"enemies": in_file(("Walker", paint(B, G), 2), ("Walker", paint(Y, R), 2),
                                        ("Runner", paint(G, B), 2.4))},
                     {"enemies": in_file(("Runner", paint(G, Y), 2.4), ("Walker", paint(R, B), 2),
                                        ("Runner", paint(B, Y), 2.4), ("Runner", paint(Y, G), 2.4)),
                      "barrels": [[3, 22]]}],
           "scenery": [near(0, 12, 18, lambda p, h: glider("Stone1", p, [0, 0, 6]), 0.3),
                       near(1, -14, 28, lambda p, h: glider("Stone2", p, [4, 0, 0]), 0.3)]}, 1.6),
    paced({"name": "Glacier", "stops": TWO,
           "waves": [{"enemies": in_file(("Walker", paint(Y, B), 2), ("Runner", paint(B, Y), 2.4),
                                        ("Runner", paint(G, R), 2.4)),
                      "walls": [[6, 22, 3]]},
                     {"enemies": in_file(("Runner", paint(G, R), 2.4), ("Walker", paint(R, G), 2),
                                        ("Runner", paint(Y, B), 2.4)),
                      "barrels": [[-3, 24]]}],
           "scenery": [near(0, -14, 18, lambda p, h: tree("Tree1", p, bob=True)),
                       near(1, 12, 16, lambda p, h: crate(p), 1.1)]}, 1.7),
    paced({"name": "Ridge", "stops": TWO_LEFT,
           "waves": [{"enemies": in_file(("Walker", paint(B, R), 2), ("Runner", paint(Y, G), 2.4),
                                        ("Runner", paint(G, B), 2.4)),
                      "barrels": [[-3, 24]]},
                     {"enemies": in_file(("Runner", paint(G, B, R), 2.4), ("Walker", paint(R, Y), 2),
                                        ("Runner", paint(B, G, Y), 2.4), ("Runner", paint(Y, R), 2.4)),
                      "walls": [[6, 22, 3]]}],
           "scenery": [near(1, -20, 20, lambda p, h: wall(p, h + 90, [30, 4, 1]), 2),
                       near(0, 14, 16, lambda p, h: glider("Stone1", p, [0, 4, 0]), 0.3)]}, 1.8),
    paced({"name": "Marsh", "stops": TWO,
           "waves": [{"enemies": in_file(("Walker", paint(G, Y), 2), ("Runner", paint(R, B), 2.4),
                                        ("Runner", paint(B, R), 2.4)),
                      "walls": [[-6, 22, 3]], "barrels": [[3, 20]]},
                     {"enemies": in_file(("Runner", paint(B, Y), 2.4), ("Walker", paint(Y, R, G), 2),
                                        ("Runner", paint(G, B), 2.4), ("Runner", paint(R, Y), 2.4),
                                        ("Runner", paint(B, G), 2.4)),
                      "barrels": [[-3, 24]]}]}, 1.9),
    paced({"name": "Lagoon", "stops": TWO_LEFT,
           "waves": [{"enemies": in_file(("Walker", paint(Y, G), 2), ("Runner", paint(B, R), 2.4),
                                        ("Runner", paint(G, Y), 2.4), ("Runner", paint(R, B), 2.4)),
                      "barrels": [[-3, 22]]},
                     {"enemies": in_file(("Runner", paint(R, B), 2.4), ("Walker", paint(B, Y, G), 2),
                                        ("Runner", paint(Y, G), 2.4), ("Runner", paint(G, R), 2.4),
                                        ("Walker", paint(B, R), 2))}],
           "scenery": [near(0, -14, 18, lambda p, h: tree("Tree1", p, bob=True)),
                       near(1, -10, 14, lambda p, h: glider("Stone1", p, [-4, 0, 0]), 0.3)]}, 2.0),
    paced({"name": "Citadel", "stops": TWO,
           "waves": [{"enemies": in_file(("Walker", paint(R, B), 2), ("Runner", paint(G, Y), 2.4),
                                        ("Runner", paint(Y, R), 2.4)),
                      "barrels": [[-3, 22]]},
                     {"enemies": in_file(("Runner", paint(Y, R, G), 2.4), ("Runner", paint(B, G), 2.4),
                                        ("Walker", paint(G, R), 2), ("Runner", paint(R, Y), 2.4),
                                        ("Runner", paint(G, B), 2.4)),
                      "walls": [[6, 22, 3]]}],
           "scenery": [near(0, -20, 24, lambda p, h: wall(p, h + 90, [30, 4, 1]), 2),
                       near(1, 20, 24, lambda p, h: wall(p, h + 90, [30, 4, 1]), 2)]}, 2.0),
]


def levels():
    for plan in LEVEL_PLANS:
        build_level({**plan, "route": route_through(plan["stops"])})



LEVELS = [plan["name"] for plan in LEVEL_PLANS]


# ---------------------------------------------------------------- main scene

def rect(anchor_min, anchor_max, position=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return comp("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max),
                anchoredPosition=list(position), sizeDelta=list(size), pivot=list(pivot))


def ui(name, rect_comp, components=(), children=(), oid=None, active=True):
    return obj(name, [rect_comp] + list(components), children, oid=oid, active=active)


def landscape(anchor_min, anchor_max, position=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    """Where a HUD piece goes instead while the screen lies on its side: the
    canvas is then only 1080 units high, and the top edge is kept for the wave."""
    return comp("LandscapeRect", anchorMin=list(anchor_min), anchorMax=list(anchor_max),
                anchoredPosition=list(position), sizeDelta=list(size), pivot=list(pivot))


def label(name, text, size, position, box=(900, 120), colour=(1, 1, 1, 1), anchor=(0.5, 0.5), oid=None,
          cid=None):
    return ui(name, rect(anchor, anchor, position, box), [comp("Text", cid, text=text, fontSize=size,
                                                              color=list(colour))], oid=oid)


def result_panel(name, kind, button_text, handler, text_id, colour):
    return ui(name, rect((0, 0), (1, 1)), [
        comp("Image", color=[0, 0, 0, 0.55]),
        comp(kind, f"{name}Comp", icon=f"#{name}Icon", levelText=f"#{name}Level", pointsText=f"#{name}Points",
             **{text_id: f"#{name}Message"})], [
        # 1000 units high: it fits the 1080 units of a landscape canvas too.
        ui("Card", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (860, 1000)),
           [comp("Image", sprite="textures/ui/panel", type="Sliced", color=[1, 1, 1, 0.96])], [
               ui("Icon", rect((0.5, 0.5), (0.5, 0.5), (0, 190), (260, 260)),
                  [comp("Image", f"{name}Icon", sprite="textures/icons/completed_0" if kind == "SuccessPanel"
                        else "textures/icons/failed_0")]),
               label("Level", "LEVEL 1", 96, (0, 395), (780, 120), colour=(0.15, 0.15, 0.2, 1),
                     cid=f"{name}Level"),
               label("Points", "POINTS 0", 80, (0, -20), (780, 110), colour=(0.85, 0.55, 0.05, 1),
                     cid=f"{name}Points"),
               label("Message", "", 64, (0, -140), (780, 110), colour=(0.2, 0.2, 0.3, 1), cid=f"{name}Message"),
               ui("Button", rect((0.5, 0.5), (0.5, 0.5), (0, -350), (560, 170)), [
                   comp("Image", sprite="textures/ui/panel", type="Sliced", color=colour),
                   comp("Button", target=f"#{name}Comp", handler=handler)],
                  [label("Label", button_text, 72, (0, 0), (540, 150))]),
           ])], oid=name, active=True)


# The game's sounds besides the pops: field and object name, clip, volume.
# Kept below full volume, so that several at once do not clip.
SOUNDS = [("shot", "shot", 0.5), ("hit", "hit", 0.6), ("explosion", "explosion", 0.9),
          ("enemyBreak", "enemy_break", 0.7), ("win", "win", 0.8), ("lose", "lose", 0.8),
          ("glass", "glass", 0.8), ("click", "click", 0.6), ("wave", "wave", 0.7), ("miss", "miss", 0.45),
          ("warning", "warning", 0.55)]
# The music loops under everything, well below the quietest effect.
MUSIC_VOLUME = 0.22
# Where a shot that met nothing ends, far down the road: a puff large and
# pale enough to be seen there.
MISS_PUFF = dict(count=10, duration=0.7, speed=1.6, size=2.8, gravity=-1.5, color=[0.96, 0.96, 0.94, 0.9],
                 sprite="textures/particles/spark")


def pause_panel():
    # Resume and restart first, then the settings, whose labels the panel writes.
    buttons = [("Resume", "RESUME", "onResumeButtonClick", [0.3, 0.8, 0.35, 1], None),
               ("Restart", "RESTART LEVEL", "onRestartButtonClick", [0.95, 0.6, 0.25, 1], None),
               ("Sound", "SOUND: ON", "onSoundButtonClick", [0.35, 0.55, 0.9, 1], "pauseSound"),
               ("Vibration", "VIBRATION: ON", "onVibrationButtonClick", [0.35, 0.55, 0.9, 1], "pauseVibration"),
               ("Symbols", "COLOUR-BLIND SYMBOLS: OFF", "onSymbolsButtonClick", [0.35, 0.55, 0.9, 1],
                "pauseSymbols")]
    # Buttons 150 units high, a finger's width on a phone whichever way up
    # it is held; the card, 1040 high, fits a landscape canvas's 1080.
    rows = [ui(name, rect((0.5, 0.5), (0.5, 0.5), (0, y), (700, 150)), [
                comp("Image", sprite="textures/ui/panel", type="Sliced", color=colour),
                comp("Button", target="#PausePanelComp", handler=handler)],
               [label("Label", text, 52, (0, 0), (680, 120), cid=cid)])
            for (name, text, handler, colour, cid), y in zip(buttons, (250, 84, -82, -248, -414))]
    return ui("PausePanel", rect((0, 0), (1, 1)), [
        comp("Image", color=[0, 0, 0, 0.55]),
        comp("PausePanel", "PausePanelComp", levelText="#pauseLevel", soundLabel="#pauseSound",
             vibrationLabel="#pauseVibration", symbolsLabel="#pauseSymbols")], [
        ui("Card", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (860, 1040)),
           [comp("Image", sprite="textures/ui/panel", type="Sliced", color=[1, 1, 1, 0.96])], [
               label("Title", "PAUSED", 80, (0, 455), (780, 90), colour=(0.15, 0.15, 0.2, 1)),
               label("Level", "LEVEL 1", 52, (0, 375), (780, 60), colour=(0.2, 0.2, 0.3, 1), cid="pauseLevel"),
           ] + rows)], oid="PausePanel", active=True)


def win_bursts():
    """The two star bursts of a win. They ride on the camera rig, which
    follows the player, so they go off wherever a level ends: 4 units up and
    12 ahead of the player (the rig stands 9 behind and 6.5 up, pitched down
    20 degrees), one on each side of the road."""
    pitch = math.radians(20)
    ahead, up = 12 + 9, 4 - 6.5
    local = [up * math.cos(pitch) + ahead * math.sin(pitch), ahead * math.cos(pitch) - up * math.sin(pitch)]
    return [obj(f"Win{i}", [comp("ParticleSystem", f"win{i}", count=60, duration=1.6, speed=9, size=0.5,
                                 gravity=4, color=[1, 0.9, 0.3, 1] if i == 0 else [0.4, 0.8, 1, 1],
                                 sprite="textures/particles/star")], position=[(-3 if i == 0 else 3), *local])
            for i in range(2)]


def main_scene():
    game_fields = {
        "popSounds": ["#pop0", "#pop1", "#pop2"], "cameraWrapper": "#rig", "myCamera": "#camera",
        "ballMaterials": [f"materials/{c}" for c in COLOURS], "grayMaterial": "materials/Gray",
        "grayFadeMaterial": "materials/GrayFade", "happyFace": "textures/faces/happy",
        "sadFace": "textures/faces/sad", "devilFace": "textures/faces/devil", "board": "#board",
        "blueExplodeParticles": ["#fxBlue"], "greenExplodeParticles": ["#fxGreen"],
        "yellowExplodeParticles": ["#fxYellow"], "redExplodeParticles": ["#fxRed"],
        "levels": [f"levels/{name}" for name in LEVELS], "wavesProgressBar": "#progress",
        "pointsValue": "#pointsValue", "gameOverParticles": ["#win0", "#win1"],
        "glassSprites": [f"textures/glass/glass_{i}" for i in range(4)], "glass": "#glassImage",
        "cameraShake": "#shake",
        "completedIcons": [f"textures/icons/completed_{i}" for i in range(3)],
        "failedIcons": [f"textures/icons/failed_{i}" for i in range(2)],
        "pauseButton": "#pauseButton",
        **{f"{name}Sound": f"#{name}Sound" for name, _, _ in SOUNDS},
        "musicSound": "#musicSound", "missParticles": "#missPuff",
    }
    effects = [obj(f"Explode{c}", [comp("ParticleSystem", f"fx{c}", count=18, duration=0.55, speed=5, size=0.35,
                                        gravity=6, color=COLOURS[c], sprite="textures/particles/spark")])
               for c in COLOURS]
    effects.append(obj("MissPuff", [comp("ParticleSystem", "missPuff", **MISS_PUFF)]))
    sounds = [obj(f"Pop{i}", [comp("AudioSource", f"pop{i}", clip=f"sounds/pop_{i}", volume=0.8)]) for i in range(3)]
    sounds += [obj(f"{name[0].upper()}{name[1:]}Sound", [comp("AudioSource", f"{name}Sound", clip=f"sounds/{clip}",
                                                             volume=volume)])
               for name, clip, volume in SOUNDS]
    sounds.append(obj("Music", [comp("AudioSource", "musicSound", clip="sounds/music", volume=MUSIC_VOLUME,
                                     loop=True)]))
    # Scaled by the screen's short side: 150 units are 150 pixels on a 1080
    # pixel wide phone, held upright or on its side.
    hud = ui("HUD", rect((0, 0), (1, 1)), [comp("Canvas", sortingOrder=0, scaleByShortSide=True)], [
        ui("InputSurface", rect((0, 0), (1, 1)), [comp("Image", color=[0, 0, 0, 0]), comp("DragArea")]),
        ui("ProgressBar", rect((0.5, 1), (0.5, 1), (0, -150), (700, 56)), [
            landscape((0.5, 1), (0.5, 1), (0, -62), (700, 56)),
            comp("Image", sprite="textures/ui/bar_back", type="Sliced", color=[0, 0, 0, 0.35], raycastTarget=False),
            comp("WavesProgressBar", "progress", bar="#barFill", barMaxWidth=700, startLevelText="#levelFrom",
                 endLevelText="#levelTo")], [
            ui("Fill", rect((0, 0.5), (0, 0.5), (0, 0), (0, 56), (0, 0.5)),
               [comp("Image", sprite="textures/ui/bar_fill", type="Sliced", color=[1, 0.78, 0.2, 1],
                     raycastTarget=False)], oid="barFill"),
            label("From", "1", 64, (-420, 0), (120, 100), cid="levelFrom"),
            label("To", "2", 64, (420, 0), (120, 100), cid="levelTo")]),
        # Right-aligned, so a longer score grows to the left, not off the screen.
        # On the side they stand lower, clear of the bar's end on a squarer screen.
        ui("ScoreLabel", rect((1, 1), (1, 1), (-240, -240), (400, 60)),
           [landscape((1, 1), (1, 1), (-240, -170), (400, 60)),
            comp("Text", text="SCORE", fontSize=44, color=[1, 1, 1, 1], align="Right")]),
        ui("Points", rect((1, 1), (1, 1), (-240, -310), (400, 110)),
           [landscape((1, 1), (1, 1), (-240, -240), (400, 110)),
            comp("Text", "pointsValue", text="0", fontSize=72, color=[1, 1, 1, 1], align="Right")]),
        # Top left, under the first level's number and clear of the bar; on
        # the side, up in the corner, far from the bar.
        ui("PauseButton", rect((0, 1), (0, 1), (110, -300), (150, 150)), [
            landscape((0, 1), (0, 1), (110, -110), (150, 150)),
            comp("Image", sprite="textures/ui/round_button", color=[0, 0, 0, 0.35]),
            comp("Button", target="#PausePanelComp", handler="onPauseButtonClick")],
           [ui("Icon", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (96, 96)),
               [comp("Image", sprite="textures/ui/pause", raycastTarget=False)])], oid="pauseButton"),
        ui("Glass", rect((0, 0), (1, 1)), [comp("Image", "glassImage", sprite="textures/glass/glass_0",
                                                raycastTarget=False)], active=False),
        # The governor always runs; its two labels show only in debug runs.
        ui("FrameRate", rect((0, 1), (0, 1), (170, -60), (300, 100)), [comp("FPS", fpsCounter="#fps",
                                                                             fpsAvgCounter="#fpsAvg")], [
            obj("Fps", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (300, 60)),
                        comp("Text", "fps", fontSize=40)], active=False, oid="fpsLabel"),
            obj("FpsAvg", [rect((0.5, 0.5), (0.5, 0.5), (0, -50), (300, 60)),
                           comp("Text", "fpsAvg", fontSize=40)], active=False, oid="fpsAvgLabel")]),
        ui("PlayPanel", rect((0, 0), (1, 1)), [comp("PlayPanel", dragHelp="#dragHelp", touchHelp="#touchHelp")], [
            # Above the player, over the road the enemies come along.
            ui("TouchHelp", rect((0.5, 0.52), (0.5, 0.52), (0, 0), (900, 500)), [], [
                ui("Hand", rect((0.5, 0.5), (0.5, 0.5), (0, 80), (300, 300)),
                   [comp("Image", sprite="textures/ui/touch_hint", raycastTarget=False),
                    comp("BounceAnimation", bounceTransforms=["#handHint"], autobounceOnAwake=True)],
                   oid="handHint"),
                label("Hint", "TAP TO SHOOT", 80, (0, -150))], oid="touchHelp"),
            ui("DragHelp", rect((0.5, 0.3), (0.5, 0.3), (0, 0), (900, 300)), [],
               [label("Hint", "DRAG TO AIM, RELEASE TO SHOOT", 60, (0, 0))], oid="dragHelp", active=False)]),
        result_panel("SuccessPanel", "SuccessPanel", "NEXT", "onPlayButtonClick", "completedText",
                     [0.3, 0.8, 0.35, 1]),
        result_panel("GameOverPanel", "GameOverPanel", "RETRY", "onRestartButtonClick", "failedText",
                     [0.95, 0.45, 0.3, 1]),
        pause_panel(),
    ])
    scene = [
        obj("Sun", [comp("DirectionalLight", intensity=1.0)], rotation=[50, -30, 0]),
        # No collider: aim rays pass over the ground to the figures.
        obj("Ground", [comp("MeshRenderer", mesh="Box", materials=["materials/Ground"])],
            position=[0, -0.5, 60], scale=[160, 1, 260]),
        # Low behind the player with a narrow view: the wave being
        # fought fills the upper half of a portrait screen, the gun the lower.
        # A little to the gun's side, so the magazine stays in view on a tall phone.
        obj("CameraRig", oid="rig", position=[0.35, 4.4, -9.5], rotation=[8, 0, 0], children=[
            # A deeper blue overhead and a light haze that softens the far ground.
            # On a landscape screen the view narrows about a height near the
            # top: the wave a third larger and low enough to stay clear of
            # the HUD along the top edge (as big as upright on the same short
            # side), the loaded ball still in view.
            obj("Camera", [comp("Camera", "camera", fieldOfView=36, maxHorizontalFieldOfView=46,
                                minFieldOfView=27, narrowingCentre=0.85, background=[0.74, 0.86, 0.97, 1],
                                skyTop=[0.22, 0.47, 0.88, 1], fogStart=45, fogEnd=260),
                           comp("CameraShake", "shake", enabled=False, camTransform="#cameraObject")],
                oid="cameraObject"), *win_bursts()]),
        obj("Board", oid="board"),
        obj("Game", [comp("Game", **game_fields)]),
        obj("Effects", children=effects),
        obj("Sounds", children=sounds),
        obj("PointsPool", [comp("PointsPool", pointsPrefab="prefabs/Points")]),
        obj("Ads", [comp("AdsManager", kestrelInterstitial="kestrel-test-interstitial",
                         heronGameID="heron-test-game", heronInterstitial="Interstitial_Main")]),
        hud,
    ]
    write("scenes/Main.json", {"objects": scene})


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description="Writes Popshot's scene data.")
    parser.add_argument("--out", default=ROOT, help="the folder to write into (default: the repository's content/)")
    ROOT = parser.parse_args().out
    materials()
    prefabs()
    levels()
    main_scene()
