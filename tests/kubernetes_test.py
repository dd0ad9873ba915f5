#!/usr/bin/env python3
"""Checks the Kubernetes example against itself and against the image: the
objects parse as YAML; the Deployment's selector picks its own pods, the
Service's selector picks them too and its target port is the port the
server listens on (the image's --listen, unless the Deployment's arguments
give a later one); both probes ask /healthz on that port; the pod runs as
the image's non-root user with a read-only root file system; the
HorizontalPodAutoscaler scales this Deployment on processor use, which needs
a processor request; requests stay within limits.

Usage: kubernetes_test.py MANIFEST CONTAINERFILE
Exit status 77 (skipped) when PyYAML is missing, except under CI=true.
"""
import json
import os
import re
import sys

try:
    import yaml
except ImportError:
    if os.environ.get("CI") == "true":
        raise
    print("SKIP: python3-yaml is not installed")
    sys.exit(77)

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def quantity(text):
    """A Kubernetes quantity as a number: 500m, 2, 32Mi, 1G."""
    match = re.fullmatch(r"(\d+(?:\.\d+)?)(m|Ki|Mi|Gi|k|M|G)?", str(text))
    if not match:
        raise ValueError("not a quantity: %r" % text)
    scale = {None: 1, "m": 1e-3, "Ki": 2**10, "Mi": 2**20, "Gi": 2**30, "k": 1e3, "M": 1e6,
             "G": 1e9}[match.group(2)]
    return float(match.group(1)) * scale


def image_config(path):
    """The ENTRYPOINT (exec form) and USER of a Containerfile."""
    entrypoint, user = None, None
    for line in open(path, encoding="utf-8"):
        if line.startswith("ENTRYPOINT "):
            entrypoint = json.loads(line[len("ENTRYPOINT "):])
        elif line.startswith("USER "):
            user = line.split()[1]
    return entrypoint, user


def listen_port(arguments):
    """The port of the last --listen in the arguments, as the server reads them."""
    port = None
    for i, argument in enumerate(arguments):
        if argument == "--listen" and i + 1 < len(arguments):
            port = int(arguments[i + 1].rsplit(":", 1)[1])
    return port


def main():
    manifest, containerfile = sys.argv[1], sys.argv[2]
    with open(manifest, encoding="utf-8") as f:
        objects = [o for o in yaml.safe_load_all(f) if o]
    by_kind = {o["kind"]: o for o in objects}
    check(sorted(by_kind) == ["Deployment", "HorizontalPodAutoscaler", "Service"],
          "expected one Deployment, Service and HorizontalPodAutoscaler, found %s"
          % [o.get("kind") for o in objects])
    deployment, service, autoscaler = (by_kind.get(k) for k in
                                       ("Deployment", "Service", "HorizontalPodAutoscaler"))
    if failures:
        return
    check(deployment["apiVersion"] == "apps/v1", "the Deployment is not apps/v1")
    check(service["apiVersion"] == "v1", "the Service is not v1")
    check(autoscaler["apiVersion"] == "autoscaling/v2", "the autoscaler is not autoscaling/v2")

    pod = deployment["spec"]["template"]
    labels = pod["metadata"]["labels"]
    selected = lambda selector: all(labels.get(k) == v for k, v in selector.items())
    check(selected(deployment["spec"]["selector"]["matchLabels"]),
          "the Deployment's selector does not pick its own pods")
    check(selected(service["spec"]["selector"]), "the Service's selector picks no pod")

    containers = pod["spec"]["containers"]
    check(len(containers) == 1, "expected one container")
    container = containers[0]
    entrypoint, user = image_config(containerfile)
    port = listen_port(entrypoint + container.get("args", []))
    ports = {p.get("name"): p["containerPort"] for p in container.get("ports", [])}
    check(port in ports.values(),
          "the server listens on %s, the container declares %s" % (port, ports))

    def resolves_to_server(target):
        return ports.get(target) == port if isinstance(target, str) else target == port

    for service_port in service["spec"]["ports"]:
        check(resolves_to_server(service_port["targetPort"]),
              "the Service sends port %s to %r, where the server does not listen"
              % (service_port["port"], service_port["targetPort"]))
    for probe in ("readinessProbe", "livenessProbe"):
        get = container.get(probe, {}).get("httpGet", {})
        check(get.get("path") == "/healthz", "%s does not ask /healthz" % probe)
        check(resolves_to_server(get.get("port")), "%s asks a port the server does not use" % probe)

    security = dict(pod["spec"].get("securityContext", {}))
    security.update(container.get("securityContext", {}))
    image_uid, image_gid = (int(n) for n in user.split(":"))
    check(security.get("runAsNonRoot") is True, "runAsNonRoot is not set")
    check(security.get("runAsUser", image_uid) == image_uid != 0,
          "the pod's user %s is not the image's non-root user %d"
          % (security.get("runAsUser"), image_uid))
    check(security.get("runAsGroup", image_gid) == image_gid, "the pod's group is not the image's")
    check(security.get("readOnlyRootFilesystem") is True, "the root file system is writable")
    check(security.get("allowPrivilegeEscalation") is False, "privilege escalation is allowed")

    resources = container.get("resources", {})
    requests, limits = resources.get("requests", {}), resources.get("limits", {})
    for name in ("cpu", "memory"):
        check(name in requests and name in limits, "no %s request and limit" % name)
        if name in requests and name in limits:
            check(quantity(requests[name]) <= quantity(limits[name]),
                  "the %s request is above its limit" % name)
    # The server's own bound on its resident memory under load is 64 MiB.
    check(quantity(limits.get("memory", 0)) >= 64 * 2**20, "the memory limit is under 64 MiB")

    target = autoscaler["spec"]["scaleTargetRef"]
    check((target.get("apiVersion"), target.get("kind"), target.get("name")) ==
          ("apps/v1", "Deployment", deployment["metadata"]["name"]),
          "the autoscaler scales %s, not the Deployment" % target)
    spec = autoscaler["spec"]
    check(1 <= spec.get("minReplicas", 1) <= spec["maxReplicas"], "replica bounds are inverted")
    cpu = [m for m in spec.get("metrics", [])
           if m.get("type") == "Resource" and m["resource"]["name"] == "cpu"]
    check(len(cpu) == 1 and cpu[0]["resource"]["target"]["type"] == "Utilization",
          "the autoscaler does not scale on processor utilisation")


main()
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
