# Headless peer of bench/peer_load_bench.cpp: the same field, bodies, sizes, speeds, drags,
# layer pairs, trigger contacts and handlers, built from nodes as a game made with this engine
# would be (RigidBody2D, Area2D as the triggers, StaticBody2D), with no rendering.
#   godot3-server --path bench/peers -s bench.gd --fixed-fps 50
#
# Scale: PPM = 100 pixels per metre; the broadphase cell (physics/2d/cell_size in project.godot)
# is 40 px, the fastest of a measured sweep. The y axis points down here: a point (x, y) in
# metres is (x, -y) * PPM.
#
# One sample is the time between two consecutive physics frames (SceneTree._iteration); with
# --fixed-fps 50 each frame makes exactly one 0.02 s physics step, and the server build neither
# draws nor sleeps. A sample holds the step, the query flush that follows it (body state
# callbacks that move the nodes, Area2D signals and the handlers below) and the rest of the
# frame. physics_server_step is the part from _iteration to _idle: the server step itself.
# Printed at the end, one key=value per line.
extends SceneTree

const PPM = 100.0
const HALF_W = 5.4
const HALF_H = 9.6
# BS_PEER_WARMUP_STEPS and BS_PEER_TIMED_STEPS shorten a run (the cell sweep does).
var WARMUP_STEPS = int(OS.get_environment("BS_PEER_WARMUP_STEPS")) if OS.has_environment("BS_PEER_WARMUP_STEPS") else 500
var TIMED_STEPS = int(OS.get_environment("BS_PEER_TIMED_STEPS")) if OS.has_environment("BS_PEER_TIMED_STEPS") else 1500

const BARRELS = 300
const BARREL_RADIUS = 0.45
const BARREL_HIT_RADIUS = 0.5
const BARREL_DRAG = 1.5
const BARREL_HITS = 60

const BULLETS = 1500
const BULLET_RADIUS = 0.12
const BULLET_SPEED = 18.0
const BULLET_SPREAD_DEGREES = 15.0
const MUZZLE_Y = -8.6
const MUZZLE_HALF_WIDTH = 5.0
const TOP_ZONE_HALF_WIDTH = 13.0

const TOKENS = 500
const TOKEN_RADIUS = 0.2
const TOKEN_DRAG = 1.0

const ROPE_Y = -5.0
const ROPE_SAG = 0.3
const ROPE_SEGMENTS = 20
const WALL_TOP = 25.5

# Layer bits. A pair meets when either one's layer is in the other's mask.
const WORLD = 1
const ROPE = 2
const BARREL = 4
const BARREL_HIT = 8
const BULLET = 16
const TOKEN = 32
const TOKEN_PICKUP = 64
const CANNON = 128
const TOP_ZONE = 256

var field = Node2D.new()
var material = PhysicsMaterial.new()
var barrels = []
var barrel_health = []
var bullets = []
var hits = 0
var kills = 0
var pickups = 0
var exits = 0

var frame = 0
var last_iteration = 0
var last_idle = 0
var samples = []
var step_samples = []
var start_counts = []
var active_sum = 0.0
var pairs_sum = 0.0


static func px(x, y):
	return Vector2(x * PPM, -y * PPM)


static func shape_node(shape):
	var node = CollisionShape2D.new()
	node.shape = shape
	return node


static func circle(radius):
	var shape = CircleShape2D.new()
	shape.radius = radius * PPM
	return shape


static func box(width, height):
	var shape = RectangleShape2D.new()
	shape.extents = Vector2(width, height) * (0.5 * PPM)
	return shape


func static_box(layer, cx, cy, width, height):
	var body = StaticBody2D.new()
	body.collision_layer = layer
	body.collision_mask = 0
	body.physics_material_override = material
	body.position = px(cx, cy)
	body.add_child(shape_node(box(width, height)))
	field.add_child(body)


# A trigger band that watches `mask` and calls `method` on entries.
func zone(mask, cx, cy, width, height, signal_name, method):
	var area = Area2D.new()
	area.collision_layer = 0
	area.collision_mask = mask
	area.monitorable = false
	area.position = px(cx, cy)
	area.add_child(shape_node(box(width, height)))
	area.connect(signal_name, self, method)
	field.add_child(area)


func rigid(layer, mask, shape, drag, gravity_scale):
	var body = RigidBody2D.new()
	body.collision_layer = layer
	body.collision_mask = mask
	body.mass = 1.0
	body.gravity_scale = gravity_scale
	body.linear_damp = drag
	body.angular_damp = 0.05
	body.physics_material_override = material
	# No continuous collision, as in the game and on our side of the comparison.
	body.continuous_cd = RigidBody2D.CCD_MODE_DISABLED
	body.add_child(shape_node(shape))
	return body


# Moves a body to `at` (pixels). While building, before the body is in the tree, that is its
# node position. Later it goes to the physics server: a node position set inside a query flush,
# after the body's state callback moved the node, is not passed on to the server in this
# version, so the body would stay where it was.
func place(body, at):
	if body.is_inside_tree():
		Physics2DServer.body_set_state(body.get_rid(), Physics2DServer.BODY_STATE_TRANSFORM,
				Transform2D(0.0, at))
	else:
		body.position = at


# Back on the firing line, `advance` metres along a new aim.
func fire(bullet, advance):
	var angle = deg2rad(rand_range(-BULLET_SPREAD_DEGREES, BULLET_SPREAD_DEGREES))
	var dir = Vector2(sin(angle), cos(angle))
	var at = Vector2(rand_range(-MUZZLE_HALF_WIDTH, MUZZLE_HALF_WIDTH), MUZZLE_Y) + dir * advance
	place(bullet, px(at.x, at.y))
	bullet.linear_velocity = px(dir.x, dir.y) * BULLET_SPEED


func drop(token):
	place(token, px(rand_range(-5.0, 5.0), rand_range(-4.5, 9.4)))
	token.linear_velocity = Vector2()


func _on_barrel_hit(bullet, index):
	hits += 1
	fire(bullet, 0.0)
	barrel_health[index] -= 1
	if barrel_health[index] > 0:
		return
	kills += 1
	barrel_health[index] = BARREL_HITS
	var barrel = barrels[index]
	place(barrel, px(rand_range(-4.9, 4.9), rand_range(10.5, 13.0)))
	barrel.linear_velocity = Vector2()
	barrel.angular_velocity = 0.0
	barrel.sleeping = false


func _on_top_exit(bullet):
	exits += 1
	fire(bullet, 0.0)


func _on_pickup(token_trigger):
	pickups += 1
	drop(token_trigger.get_parent())


func build():
	material.friction = 0.4
	material.bounce = 0.0
	root.add_child(field)

	var wall_mid = (WALL_TOP - HALF_H - 1.0) * 0.5
	var wall_height = WALL_TOP + HALF_H + 1.0
	static_box(WORLD, -HALF_W - 0.5, wall_mid, 1.0, wall_height)
	static_box(WORLD, HALF_W + 0.5, wall_mid, 1.0, wall_height)
	static_box(WORLD, 0.0, -HALF_H - 0.5, 2.0 * HALF_W + 2.0, 1.0)
	zone(BULLET, 0.0, HALF_H + 0.5, 2.0 * TOP_ZONE_HALF_WIDTH, 1.0, "body_entered", "_on_top_exit")
	zone(TOKEN_PICKUP, 0.0, -HALF_H + 0.4, 2.0 * HALF_W, 0.8, "area_entered", "_on_pickup")

	var rope = StaticBody2D.new()
	rope.collision_layer = ROPE
	rope.collision_mask = 0
	rope.physics_material_override = material
	var previous = null
	for i in range(ROPE_SEGMENTS + 1):
		var u = -1.0 + 2.0 * i / ROPE_SEGMENTS
		var point = px(u * HALF_W, ROPE_Y - ROPE_SAG * (1.0 - u * u))
		if previous != null:
			var segment = SegmentShape2D.new()
			segment.a = previous
			segment.b = point
			rope.add_child(shape_node(segment))
		previous = point
	field.add_child(rope)

	# Shapes are shared resources, as instances of one scene share theirs.
	var barrel_shape = circle(BARREL_RADIUS)
	var barrel_hit_shape = circle(BARREL_HIT_RADIUS)
	for i in range(BARRELS):
		var barrel = rigid(BARREL, WORLD | ROPE | BARREL, barrel_shape, BARREL_DRAG, 1.0)
		var hit_box = Area2D.new()
		hit_box.collision_layer = BARREL_HIT
		hit_box.collision_mask = BULLET
		hit_box.monitorable = false
		hit_box.add_child(shape_node(barrel_hit_shape))
		hit_box.connect("body_entered", self, "_on_barrel_hit", [i])
		barrel.add_child(hit_box)
		var x = -4.75 + 0.95 * (i % 11) + rand_range(-0.05, 0.05)
		var y = ROPE_Y + 0.8 + 1.0 * (i / 11)
		barrel.position = px(x, y)
		field.add_child(barrel)
		barrels.append(barrel)
		barrel_health.append(BARREL_HITS)

	var bullet_shape = circle(BULLET_RADIUS)
	for i in range(BULLETS):
		var bullet = rigid(BULLET, 0, bullet_shape, 0.0, 0.0)
		bullet.angular_damp = 0.0
		bullet.can_sleep = false
		fire(bullet, rand_range(0.0, 18.0))
		field.add_child(bullet)
		bullets.append(bullet)

	var token_shape = circle(TOKEN_RADIUS)
	for i in range(TOKENS):
		var token = rigid(TOKEN, WORLD, token_shape, TOKEN_DRAG, 1.0)
		var trigger = Area2D.new()
		trigger.collision_layer = TOKEN_PICKUP
		trigger.collision_mask = 0
		trigger.monitoring = false
		trigger.add_child(shape_node(token_shape))
		token.add_child(trigger)
		drop(token)
		field.add_child(token)


func _initialize():
	seed(20240611)
	build()


func _iteration(_delta):
	var now = OS.get_ticks_usec()
	frame += 1
	if frame == WARMUP_STEPS:
		start_counts = [hits, kills, pickups, exits]
	elif frame > WARMUP_STEPS:
		samples.append(now - last_iteration)
		step_samples.append(last_idle - last_iteration)
		active_sum += Performance.get_monitor(Performance.PHYSICS_2D_ACTIVE_OBJECTS)
		pairs_sum += Performance.get_monitor(Performance.PHYSICS_2D_COLLISION_PAIRS)
	last_iteration = now
	if frame == WARMUP_STEPS + TIMED_STEPS:
		report()
		quit()
	return false


func _idle(_delta):
	last_idle = OS.get_ticks_usec()
	return false


static func mean_ms(values):
	var total = 0.0
	for v in values:
		total += v
	return total / values.size() / 1000.0


static func p99_ms(values):
	var sorted = values.duplicate()
	sorted.sort()
	return sorted[min(sorted.size() - 1, int(0.99 * sorted.size()))] / 1000.0


func report():
	var n = float(samples.size())
	print("peer_load_godot_version=%s" % Engine.get_version_info().string)
	print("peer_load_godot_pixels_per_metre=%d" % PPM)
	print("peer_load_godot_cell_size_px=%d" % ProjectSettings.get_setting("physics/2d/cell_size"))
	print("peer_load_godot_continuous=0")
	print("peer_load_godot_step_ms=%.4f" % mean_ms(samples))
	print("peer_load_godot_step_p99_ms=%.4f" % p99_ms(samples))
	print("peer_load_godot_physics_server_step_ms=%.4f" % mean_ms(step_samples))
	print("peer_load_godot_hits_per_step=%.2f" % ((hits - start_counts[0]) / n))
	print("peer_load_godot_kills_per_step=%.3f" % ((kills - start_counts[1]) / n))
	print("peer_load_godot_pickups_per_step=%.2f" % ((pickups - start_counts[2]) / n))
	print("peer_load_godot_top_exits_per_step=%.2f" % ((exits - start_counts[3]) / n))
	print("peer_load_godot_collision_pairs=%.0f" % (pairs_sum / n))
	print("peer_load_godot_active_objects=%.0f" % (active_sum / n))
	print("peer_load_godot_barrels_below_rope=%d" % barrels_below_rope())
	print("peer_load_godot_bullets_lost=%d" % bullets_lost())


# Checks that the load stayed the one described: no barrel fell through the rope, no bullet
# left the field uncaught (positions in metres).
func barrels_below_rope():
	var count = 0
	for barrel in barrels:
		if -barrel.global_position.y / PPM < ROPE_Y - ROPE_SAG - 0.2:
			count += 1
	return count


func bullets_lost():
	var count = 0
	for bullet in bullets:
		var at = bullet.global_position / PPM
		if abs(at.x) > TOP_ZONE_HALF_WIDTH or -at.y > HALF_H + 1.5:
			count += 1
	return count
