# Joint run: a kitchen's carcass joints recalculated with dowel, cam and line-boring macros.
kastro_bench(jointrun kastro_joints)
target_compile_definitions(bench_jointrun PRIVATE KASTRO_JOINT_MACROS="${CMAKE_SOURCE_DIR}/tests/data/joints/")
